#include "printing/wizard/remembered_layouts.h"

#include "platform/settings/settings_file.h"

#include <QFile>

namespace tessaly {
namespace {

constexpr char kSection[] = "Print Layouts";
constexpr int kMostRemembered = 8;

SettingsFile SuiteSettings()
{
    return SettingsFile::ForUser("Velmora", "Tessaly Studio");
}

} // namespace

QStringList ReadRememberedLayouts()
{
    const SettingsFile settings = SuiteSettings();
    QStringList paths;
    for (int number = 0; const auto path = settings.FindString(kSection, QString::number(number)); ++number) {
        if (QFile::exists(*path) && !paths.contains(*path))
            paths.append(*path);
    }
    return paths;
}

void WriteRememberedLayouts(const QStringList& paths)
{
    const SettingsFile settings = SuiteSettings();
    for (int number = 0; number < kMostRemembered; ++number) {
        if (number < paths.size())
            settings.WriteString(kSection, QString::number(number), paths[number]);
        else
            settings.RemoveValue(kSection, QString::number(number));
    }
}

} // namespace tessaly
