#include "platform/modules/shared_library.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace tessaly::modules {

SharedLibrary::SharedLibrary(const QString& path)
    : m_handle(path.isEmpty() ? nullptr
                              : dlopen(QFile::encodeName(path), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
{
}

void SharedLibrary::Close::operator()(void* handle) const
{
    dlclose(handle);
}

void* SharedLibrary::FindSymbol(const char* name) const
{
    return m_handle ? dlsym(m_handle.get(), name) : nullptr;
}

QString ThisModulePath()
{
    // Each module links its own copy of this function.
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&ThisModulePath), &info);
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

} // namespace tessaly::modules
