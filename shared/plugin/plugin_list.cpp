#include "shared/plugin/plugin_list.h"

#include "platform/modules/classes.h"
#include "shared/support/help.h"
#include "shared/support/machine_settings.h"
#include "shared/support/wait_cursor.h"

#include <QUrl>

namespace tessaly {
namespace {

constexpr qsizetype kMaxClassIdLength = 40;
constexpr qsizetype kMaxFlagLength = 3;

bool NeedsPictures(const SettingsFile& settings, const QString& classSection)
{
    const auto flag = settings.FindString(classSection, kNeedsPicturesValue);
    return flag && flag->size() <= kMaxFlagLength && *flag != "0";
}

PlugInList Sorted(PlugInList list)
{
    std::ranges::stable_sort(list, [](const CPlugInEntry& first, const CPlugInEntry& second) {
        return ComparePlugInText(first.text, second.text) < 0;
    });
    return list;
}

} // namespace

PlugInList ReadPlugInList(PlugInCategory category)
{
    const SettingsFile settings = MachineSettings();
    const QString section = PlugInSection(category);
    PlugInList list;
    for (const QString& name : settings.ValueNames(section)) {
        if (name.size() > kMaxClassIdLength)
            break;
        list.push_back(
            {name, settings.GetString(section, name), NeedsPictures(settings, section + '/' + name)});
    }
    return Sorted(std::move(list));
}

PlugInList ReadHelpList(const QStringList& programs)
{
    const SettingsFile settings = MachineSettings();
    PlugInList list;
    for (const QString& program : programs) {
        const QString section = "Help/" + program;
        for (const QString& name : settings.ValueNames(section))
            list.push_back({QUrl::fromPercentEncoding(name.toUtf8()), settings.GetString(section, name)});
    }
    return Sorted(std::move(list));
}

int ComparePlugInText(const QString& first, const QString& second)
{
    const auto key = [](const QString& text) { return text.toLower().remove('&'); };
    return std::clamp(key(first).compare(key(second)), -1, 1);
}

bool ListsClass(const PlugInList& list, const QUuid& classId)
{
    return std::ranges::any_of(
        list, [&](const CPlugInEntry& entry) { return modules::ParseClassId(entry.name) == classId; });
}

bool RunHelpEntry(const CPlugInEntry& entry)
{
    const WaitCursor waiting;
    return ShowHelpFile(QDir::isAbsolutePath(entry.name) ? entry.name : FindInstalledFile(entry.name));
}

} // namespace tessaly
