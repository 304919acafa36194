#pragma once

// The module's side: what its three exports are made of.

#include "platform/modules/interfaces.h"
#include "platform/settings/settings_file.h"

#include <functional>

namespace tessaly::modules {

class ClassFactory : public IClassFactory {
public:
    using Maker = std::function<std::shared_ptr<IUnknown>()>;

    ClassFactory(const QUuid& classId, QString progId, Maker make);

    Result CreateInstance(std::shared_ptr<IUnknown>& object) override;

    Result GetClassObject(const QUuid* classId, IClassFactory** factory);
    Result CanUnloadNow() const;

    /// Makes the class id lead to this module.
    bool Register(const SettingsFile& registry) const;

private:
    QUuid m_classId;
    QString m_progId;
    Maker m_make;
    std::vector<std::weak_ptr<IUnknown>> m_objects;
};

} // namespace tessaly::modules
