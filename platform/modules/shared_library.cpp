#include "platform/modules/shared_library.h"

#include <QFileInfo>

#include <dlfcn.h>
#include <link.h>

namespace tessaly::modules {
namespace {

template <typename Record>
bool ReadAt(QFile& file, qint64 offset, Record& record)
{
    return file.seek(offset) && file.read(reinterpret_cast<char*>(&record), sizeof record) == sizeof record;
}

/// The loader maps segments without a look at the file's size, and touching what is missing kills the
/// process.
bool IsCutShort(const QString& path)
{
    QFile file(path);
    if (!path.contains('/') || !file.open(QFile::ReadOnly))
        return false;
    ElfW(Ehdr) header{};
    if (!ReadAt(file, 0, header))
        return true;
    const auto size = static_cast<quint64>(file.size());
    for (int index = 0; index < header.e_phnum; ++index) {
        ElfW(Phdr) segment{};
        if (header.e_phoff > size || !ReadAt(file, header.e_phoff + index * sizeof segment, segment))
            return true;
        if (segment.p_type == PT_LOAD &&
            (segment.p_filesz > size || segment.p_offset > size - segment.p_filesz))
            return true;
    }
    return false;
}

} // namespace

SharedLibrary::SharedLibrary(const QString& path)
{
    if (!path.isEmpty() && !IsCutShort(path))
        m_handle.reset(dlopen(QFile::encodeName(path), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE));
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
