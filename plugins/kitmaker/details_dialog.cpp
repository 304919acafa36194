#include "plugins/kitmaker/details_dialog.h"

#include "plugins/kitmaker/strings.h"
#include "shared/support/resource_library.h"
#include "ui_details_dialog.h"

#include <QFileInfo>

#include <algorithm>

namespace tessaly {
namespace {

constexpr qint64 kKB = 1024;
constexpr double kWhole = 100;
constexpr double kRounding = 0.5;

const QColor kPlayerColor(255, 0, 0);
const QColor kPicturesColor(0, 0, 255);
const QColor kTextColor(255, 255, 0);
const QColor kSoundsColor(0, 128, 0);

qint64 RoundedUpKB(qint64 bytes)
{
    return (bytes + kKB - 1) / kKB;
}

double Percent(qint64 partKB, qint64 totalKB)
{
    return totalKB > 0 ? static_cast<double>(partKB) / static_cast<double>(totalKB) * kWhole : 0;
}

int WholePercent(double percent)
{
    return static_cast<int>(percent + kRounding);
}

QString ShareText(StringId id, qint64 kb, int percent)
{
    return FormatString(id, {QString::number(kb), QString::number(percent)});
}

class CDlgDetails : public QDialog {
public:
    CDlgDetails(const PackageShares& shares, QWidget* parent)
        : QDialog(parent), m_ui(std::make_unique<Ui::DetailsDialog>())
    {
        m_ui->setupUi(this);
        const auto [player, pictures, text, sounds] = WholePercents(shares);
        m_ui->totalSize->setText(FormatString(plugin_ids::TotalSize, {QString::number(shares.totalKB)}));
        m_ui->playerShare->setText(ShareText(plugin_ids::PlayerShare, shares.playerKB, player));
        m_ui->picturesShare->setText(ShareText(plugin_ids::PicturesShare, shares.picturesKB, pictures));
        m_ui->textShare->setText(ShareText(plugin_ids::TextShare, shares.textKB, text));
        m_ui->soundsShare->setText(ShareText(plugin_ids::SoundsShare, shares.soundsKB, sounds));

        m_ui->playerSwatch->SetColor(kPlayerColor);
        m_ui->picturesSwatch->SetColor(kPicturesColor);
        m_ui->textSwatch->SetColor(kTextColor);
        m_ui->soundsSwatch->SetColor(kSoundsColor);
        m_ui->pieChart->SetSlices(Slices(shares));
    }

private:
    static std::vector<PieSlice> Slices(const PackageShares& shares)
    {
        std::vector<PieSlice> slices{{shares.playerPercent, kPlayerColor},
                                     {shares.picturesPercent, kPicturesColor}};
        if (shares.textPercent != 0)
            slices.push_back({shares.textPercent, kTextColor});
        if (shares.soundsPercent != 0)
            slices.push_back({shares.soundsPercent, kSoundsColor});
        return slices;
    }

    std::unique_ptr<Ui::DetailsDialog> m_ui;
};

} // namespace

PackageShares DivideSize(qint64 fileBytes, qint64 playerBytes, const player::PackageTotals& totals)
{
    PackageShares shares{.totalKB = RoundedUpKB(fileBytes),
                         .playerKB = RoundedUpKB(playerBytes),
                         .textKB = RoundedUpKB(totals.text),
                         .soundsKB = RoundedUpKB(totals.sounds)};
    // Rounding every part up can leave less than nothing for small pictures.
    shares.picturesKB =
        std::max<qint64>(0, shares.totalKB - shares.playerKB - shares.textKB - shares.soundsKB);
    shares.playerPercent = Percent(shares.playerKB, shares.totalKB);
    shares.textPercent = Percent(shares.textKB, shares.totalKB);
    shares.soundsPercent = Percent(shares.soundsKB, shares.totalKB);
    if (shares.totalKB > 0)
        shares.picturesPercent =
            std::max(0.0, kWhole - shares.playerPercent - shares.textPercent - shares.soundsPercent);
    return shares;
}

std::array<int, 4> WholePercents(const PackageShares& shares)
{
    const int player = WholePercent(shares.playerPercent);
    const int text = WholePercent(shares.textPercent);
    const int sounds = WholePercent(shares.soundsPercent);
    const int pictures =
        shares.totalKB > 0 ? std::max(0, static_cast<int>(kWhole) - player - text - sounds) : 0;
    return {player, pictures, text, sounds};
}

void ShowDetails(const BuiltPlayer& built, QWidget* parent)
{
    CDlgDetails dialog(DivideSize(QFileInfo(built.path).size(), built.playerBytes, built.totals), parent);
    dialog.exec();
}

} // namespace tessaly
