#include "plugins/websource/limits_page.h"

#include "plugins/websource/strings.h"
#include "resources/strings/retouch.h"
#include "shared/support/resource_library.h"
#include "ui_limits_page.h"

namespace tessaly {
namespace {

constexpr int kDefaultMinutes = 10;
constexpr int kDefaultPictures = 100;
constexpr int kLeastCount = 1;
constexpr int kMostCount = kMostLimitCount;
constexpr double kLeastSize = 0;
constexpr double kMostSize = kMostLimitKilobytes;
constexpr double kBytesPerKilobyte = 1024;

QLocale NumberLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString ShowNumber(double value)
{
    return NumberLocale().toString(value, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> ReadNumber(const QLineEdit& edit)
{
    bool ok = false;
    const QString text = edit.text().trimmed();
    double value = NumberLocale().toDouble(text, &ok);
    if (!ok)
        value = QLocale::c().toDouble(text, &ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<int> ReadCount(const QLineEdit& edit)
{
    const std::optional<double> value = ReadNumber(edit);
    if (!value || *value != std::floor(*value) || *value < kLeastCount || *value > kMostCount)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<double> ReadSize(const QLineEdit& edit)
{
    const std::optional<double> value = ReadNumber(edit);
    if (!value || !(*value >= kLeastSize && *value <= kMostSize))
        return std::nullopt;
    return value;
}

void ShowCount(QCheckBox& box, QLineEdit& edit, int count, int fallback)
{
    box.setChecked(count > 0);
    edit.setText(QString::number(count > 0 ? count : fallback));
}

void ShowSize(QCheckBox& box, QLineEdit& edit, double bytes)
{
    box.setChecked(bytes > 0);
    edit.setText(ShowNumber(bytes > 0 ? bytes / kBytesPerKilobyte : 0));
}

void CheckWhenTyped(QLineEdit& edit, QCheckBox& box)
{
    QObject::connect(&edit, &QLineEdit::textEdited, &box, [&box] { box.setChecked(true); });
}

bool RefuseCount(QLineEdit& edit)
{
    return RefuseEntry(edit, FormatString(ids::EnterIntegerBetween,
                                          {QString::number(kLeastCount), QString::number(kMostCount)}));
}

bool RefuseSize(QLineEdit& edit)
{
    return RefuseEntry(edit, FormatString(websource_ids::EnterNumberBetween,
                                          {ShowNumber(kLeastSize), ShowNumber(kMostSize)}));
}

} // namespace

CLimitsPage::CLimitsPage(const WebLimits& limits) : m_ui(std::make_unique<::Ui::LimitsPage>())
{
    SetUpForm(*m_ui);
    ShowCount(*m_ui->stopAfterTime, *m_ui->minutes, limits.maxTime, kDefaultMinutes);
    ShowCount(*m_ui->stopAfterPictures, *m_ui->pictures, limits.maxImages, kDefaultPictures);
    ShowSize(*m_ui->minimumSize, *m_ui->minimumKb, limits.minImagesSize);
    ShowSize(*m_ui->maximumSize, *m_ui->maximumKb, limits.maxImagesSize);
    CheckWhenTyped(*m_ui->minutes, *m_ui->stopAfterTime);
    CheckWhenTyped(*m_ui->pictures, *m_ui->stopAfterPictures);
    CheckWhenTyped(*m_ui->minimumKb, *m_ui->minimumSize);
    CheckWhenTyped(*m_ui->maximumKb, *m_ui->maximumSize);

    // The two groups have grids of their own; their numbers line up all the same.
    const std::array boxes{m_ui->stopAfterTime, m_ui->stopAfterPictures, m_ui->minimumSize,
                           m_ui->maximumSize};
    int widest = 0;
    for (const QCheckBox* box : boxes)
        widest = std::max(widest, box->sizeHint().width());
    for (QCheckBox* box : boxes)
        box->setMinimumWidth(widest);
}

CLimitsPage::~CLimitsPage() = default;

bool CLimitsPage::validatePage()
{
    for (auto [box, edit] :
         {std::pair(m_ui->stopAfterTime, m_ui->minutes), std::pair(m_ui->stopAfterPictures, m_ui->pictures)})
        if (box->isChecked() && !ReadCount(*edit))
            return RefuseCount(*edit);
    for (auto [box, edit] :
         {std::pair(m_ui->minimumSize, m_ui->minimumKb), std::pair(m_ui->maximumSize, m_ui->maximumKb)})
        if (box->isChecked() && !ReadSize(*edit))
            return RefuseSize(*edit);

    const WebLimits limits = Limits();
    if (m_ui->minimumSize->isChecked() && m_ui->maximumSize->isChecked() &&
        limits.maxImagesSize < limits.minImagesSize)
        return RefuseEntry(*m_ui->maximumKb, LoadString(websource_ids::MinimumAboveMaximum));
    return true;
}

WebLimits CLimitsPage::Limits() const
{
    const auto count = [](const QCheckBox& box, const QLineEdit& edit) {
        return box.isChecked() ? ReadCount(edit).value_or(0) : 0;
    };
    const auto bytes = [](const QCheckBox& box, const QLineEdit& edit) {
        return box.isChecked() ? ReadSize(edit).value_or(0) * kBytesPerKilobyte : -1;
    };
    return {.maxTime = count(*m_ui->stopAfterTime, *m_ui->minutes),
            .maxImages = count(*m_ui->stopAfterPictures, *m_ui->pictures),
            .maxImagesSize = bytes(*m_ui->maximumSize, *m_ui->maximumKb),
            .minImagesSize = bytes(*m_ui->minimumSize, *m_ui->minimumKb)};
}

} // namespace tessaly
