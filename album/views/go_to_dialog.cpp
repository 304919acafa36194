#include "album/views/go_to_dialog.h"

#include "album/document/album_doc.h"
#include "shared/support/help.h"
#include "shared/support/wait_cursor.h"
#include "ui_go_to_dialog.h"

#include <QRegularExpression>

#include <algorithm>

namespace tessaly {
namespace {

constexpr HelpTopic kGoToTopic{1045};

/// The number that the text begins with, brought into 1 to `highest`.
qint64 LeadingNumber(const QString& text, int highest)
{
    static const QRegularExpression digits(R"(^\s*\+?([0-9]+))");
    return static_cast<qint64>(std::clamp<double>(digits.match(text).captured(1).toDouble(), 1, highest));
}

std::optional<int> FindName(CAlbumDoc& doc, const QString& text)
{
    const WaitCursor waiting;
    const auto infos = CPicInfoSet(doc.Database()).QueryAlbum(doc.Album().id);
    if (!infos)
        return std::nullopt;
    const QString wanted = QString(text).remove(QRegularExpression(R"(^\s+)"));
    const int current = doc.Pictures().IndexOf(doc.Selection().GetCurrent());

    std::optional<int> firstMatch;
    for (const CPicInfo& info : *infos) {
        if (!info.name.contains(wanted, Qt::CaseInsensitive))
            continue;
        const int index = doc.Pictures().IndexOf(info.picId);
        if (index > current)
            return index;
        if (!firstMatch && index != PictureList::kNone)
            firstMatch = index;
    }
    return firstMatch;
}

} // namespace

std::optional<GoToTarget> DoGoToDialog(QWidget* parent)
{
    QDialog dialog(parent);
    Ui::GoToDialog ui;
    ui.setupUi(&dialog);
    ConnectHelp(dialog, kGoToTopic);
    const auto readyToType = [&ui] {
        ui.target->selectAll();
        ui.target->setFocus();
    };
    readyToType();
    for (QRadioButton* button : {ui.pageNumber, ui.pictureNumber, ui.pictureName})
        QObject::connect(button, &QRadioButton::clicked, &dialog, readyToType);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    using enum GoToTarget::Kind;
    const GoToTarget::Kind kind = ui.pageNumber->isChecked()      ? PageNumber
                                  : ui.pictureNumber->isChecked() ? PictureNumber
                                                                  : PictureName;
    return GoToTarget{kind, ui.target->text()};
}

std::optional<int> FindGoToTarget(CAlbumDoc& doc, const GoToTarget& target, int pageSize)
{
    const int count = doc.Pictures().Count();
    if (count == 0)
        return std::nullopt;
    if (target.kind == GoToTarget::Kind::PictureName)
        return FindName(doc, target.text);
    const int step = target.kind == GoToTarget::Kind::PageNumber ? pageSize : 1;
    return static_cast<int>(std::min<qint64>((LeadingNumber(target.text, count) - 1) * step, count - 1));
}

} // namespace tessaly
