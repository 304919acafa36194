#pragma once

// The host's side. A class id leads to a module only through the registry's section "CLSID/<class id>", whose
// value "InprocServer32" is the module's path, absolute or from the install folder.

#include "platform/modules/interfaces.h"
#include "platform/settings/settings_file.h"

namespace tessaly::modules {

/// In braces and upper case, as the settings hold it.
QString ClassIdText(const QUuid& classId);
std::optional<QUuid> ParseClassId(const QString& text);

bool RegisterClass(const SettingsFile& registry, const QUuid& classId, const QString& progId,
                   const QString& modulePath);

/// Loads the module and lets it register its classes.
Result RegisterModule(const QString& path);

Result CreateObject(const SettingsFile& registry, const QUuid& classId, std::shared_ptr<IUnknown>& object);

template <typename Interface>
struct Created {
    Result result;
    std::shared_ptr<Interface> object; ///< null after a failure
};

template <typename Interface>
Created<Interface> CreateInstance(const SettingsFile& registry, const QUuid& classId)
{
    std::shared_ptr<IUnknown> object;
    if (const Result result = CreateObject(registry, classId, object); Failed(result))
        return {result};
    const auto wanted = std::dynamic_pointer_cast<Interface>(object);
    return {wanted ? S_OK : E_NOINTERFACE, wanted};
}

} // namespace tessaly::modules
