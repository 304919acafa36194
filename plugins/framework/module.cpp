#include "plugins/framework/module.h"

#include "platform/modules/classes.h"
#include "shared/support/help.h"
#include "shared/support/machine_settings.h"
#include "shared/support/profile.h"
#include "shared/support/resource_library.h"

#include <QFileInfo>
#include <QUrl>

namespace tessaly {
namespace {

struct ServedClass {
    PlugInClass description;
    modules::ClassFactory factory;
};

std::vector<ServedClass>& ServedClasses()
{
    static std::vector<ServedClass> served = [] {
        std::vector<ServedClass> classes;
        for (const PlugInClass& plugIn : DescribeModule().classes)
            classes.push_back({plugIn, {plugIn.classId, plugIn.progId, plugIn.make}});
        return classes;
    }();
    return served;
}

/// Puts it in its host's list.
bool RegisterPlugIn(const SettingsFile& registry, const PlugInClass& plugIn)
{
    const QString section = PlugInSection(plugIn.category);
    const QString classId = modules::ClassIdText(plugIn.classId);
    const QString menuText = LoadString(plugIn.menuText);
    return !menuText.isEmpty() && registry.WriteString(section, classId, menuText) &&
           (!plugIn.needsPictures || registry.WriteInt(section + '/' + classId, kNeedsPicturesValue, 1));
}

bool RemoveRetiredHelp(const SettingsFile& registry, const QString& fileName)
{
    const QString section = QStringLiteral("Help/Album");
    bool removed = true;
    for (const QString& name : registry.ValueNames(section)) {
        const QFileInfo file(QUrl::fromPercentEncoding(name.toUtf8()));
        if (file.completeBaseName().compare(fileName, Qt::CaseInsensitive) == 0)
            removed = registry.RemoveValue(section, name) && removed;
    }
    return removed;
}

} // namespace

bool StartModule()
{
    if (!LoadResourceLibrary())
        return false;
    SetModuleStrings(ModuleStringTable());
    SetAppRegistryNames(DescribeModule().programWord);
    SetHelpFilePath();
    return true;
}

} // namespace tessaly

using namespace tessaly;

Result DllGetClassObject(const QUuid* classId, IClassFactory** factory)
{
    static const bool started = StartModule();
    if (!started)
        return CO_E_ERRORINDLL;
    for (ServedClass& served : ServedClasses())
        if (const Result result = served.factory.GetClassObject(classId, factory);
            result != CLASS_E_CLASSNOTAVAILABLE)
            return result;
    return CLASS_E_CLASSNOTAVAILABLE;
}

Result DllCanUnloadNow()
{
    const auto isIdle = [](const ServedClass& served) { return served.factory.CanUnloadNow() == S_OK; };
    return std::ranges::all_of(ServedClasses(), isIdle) ? S_OK : S_FALSE;
}

Result DllRegisterServer()
{
    SetModuleStrings(ModuleStringTable());
    const SettingsFile registry = MachineSettings();
    const auto registers = [&](const ServedClass& served) {
        return served.factory.Register(registry) && RegisterPlugIn(registry, served.description);
    };
    const QString retiredHelp = DescribeModule().retiredAlbumHelp;
    const bool registered = std::ranges::all_of(ServedClasses(), registers) &&
                            (retiredHelp.isEmpty() || RemoveRetiredHelp(registry, retiredHelp));
    return registered ? S_OK : E_FAIL;
}
