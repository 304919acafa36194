#include "platform/modules/classes.h"

#include "platform/base/folders.h"
#include "platform/modules/shared_library.h"

namespace tessaly::modules {
namespace {

constexpr char kModulePath[] = "InprocServer32";

QString SectionOf(const QUuid& classId)
{
    return "CLSID/" + ClassIdText(classId);
}

template <typename Function, typename... Arguments>
Result CallExport(const QString& path, const char* name, Arguments... arguments)
{
    const SharedLibrary module(InstalledFile(path));
    if (!module.IsLoaded())
        return CO_E_DLLNOTFOUND;
    const auto function = module.Find<Function>(name);
    return function ? function(arguments...) : CO_E_ERRORINDLL;
}

} // namespace

QString ClassIdText(const QUuid& classId)
{
    return classId.toString().toUpper();
}

std::optional<QUuid> ParseClassId(const QString& text)
{
    const QUuid classId = QUuid::fromString(text);
    return ClassIdText(classId) == text.toUpper() ? std::optional(classId) : std::nullopt;
}

bool RegisterClass(const SettingsFile& registry, const QUuid& classId, const QString& progId,
                   const QString& modulePath)
{
    return registry.WriteString(SectionOf(classId), kModulePath, modulePath) &&
           registry.WriteString(SectionOf(classId), "ProgID", progId);
}

Result RegisterModule(const QString& path)
{
    return CallExport<decltype(DllRegisterServer)>(path, "DllRegisterServer");
}

Result CreateObject(const SettingsFile& registry, const QUuid& classId, std::shared_ptr<IUnknown>& object)
{
    const QString path = registry.GetString(SectionOf(classId), kModulePath);
    if (path.isEmpty())
        return REGDB_E_CLASSNOTREG;
    IClassFactory* factory = nullptr;
    const Result result =
        CallExport<decltype(DllGetClassObject)>(path, "DllGetClassObject", &classId, &factory);
    if (Failed(result))
        return result;
    return factory ? factory->CreateInstance(object) : CO_E_ERRORINDLL;
}

} // namespace tessaly::modules
