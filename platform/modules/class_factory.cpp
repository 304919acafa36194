#include "platform/modules/class_factory.h"

#include "platform/base/folders.h"
#include "platform/modules/classes.h"
#include "platform/modules/shared_library.h"

namespace tessaly::modules {

ClassFactory::ClassFactory(const QUuid& classId, QString progId, Maker make)
    : m_classId(classId), m_progId(std::move(progId)), m_make(std::move(make))
{
}

Result ClassFactory::CreateInstance(std::shared_ptr<IUnknown>& object)
{
    try {
        std::erase_if(m_objects, std::mem_fn(&std::weak_ptr<IUnknown>::expired));
        object = m_make();
        m_objects.push_back(object);
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const std::exception&) {
        return E_UNEXPECTED;
    }
}

Result ClassFactory::GetClassObject(const QUuid* classId, IClassFactory** factory)
{
    if (!classId || !factory)
        return E_INVALIDARG;
    *factory = *classId == m_classId ? this : nullptr;
    return *factory ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
}

Result ClassFactory::CanUnloadNow() const
{
    return std::ranges::all_of(m_objects, &std::weak_ptr<IUnknown>::expired) ? S_OK : S_FALSE;
}

bool ClassFactory::Register(const SettingsFile& registry) const
{
    // What is shipped is named from the install folder, which can then be moved.
    const QString path = ThisModulePath();
    const QString relative = QDir(InstallFolder()).relativeFilePath(path);
    return RegisterClass(registry, m_classId, m_progId, relative.startsWith("../") ? path : relative);
}

} // namespace tessaly::modules
