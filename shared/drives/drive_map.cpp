#include "shared/drives/drive_map.h"

#include "platform/volumes/volumes.h"

namespace tessaly {
namespace {

bool Matches(VolumeSerial recorded, VolumeSerial wanted)
{
    return wanted == kAnyVolume || recorded == wanted;
}

QString FolderOf(const QString& file)
{
    return file.left(file.lastIndexOf(u'/') + 1);
}

QString WithFinalSlash(const QString& root)
{
    return root.endsWith(u'/') ? root : root + u'/';
}

/// Drives nest, so lying below a root is not enough to be on its drive.
bool IsOnDrive(const QString& path, const QString& rootWithSlash)
{
    const auto root = volumes::GetPathRoot(path);
    return path.startsWith(rootWithSlash) && !(root && root->size() > rootWithSlash.size());
}

bool Governs(const CMapDir& folder, const QString& path, VolumeSerial serial)
{
    if (folder.oldPath.isEmpty() || !Matches(folder.oldSerial, serial) || !path.startsWith(folder.oldPath))
        return false;
    return folder.newFolder || IsOnDrive(path, folder.oldPath);
}

} // namespace

LinkedFile CMapDir::MapPath(const QString& path) const
{
    return {newFolder->path + path.mid(oldPath.size()), newFolder->serial, newFolder->label};
}

std::optional<CMapDir> CMapDirList::FindEntry(const QString& path, VolumeSerial serial) const
{
    const std::scoped_lock lock(m_mutex);
    for (auto [file, end] = m_files.equal_range(path); file != end; ++file) {
        if (Matches(*file, serial))
            return CMapDir{path, *file};
    }

    std::optional<CMapDir> longest;
    for (const CMapDir& folder : m_folders) {
        if ((!longest || folder.oldPath.size() > longest->oldPath.size()) && Governs(folder, path, serial))
            longest = folder;
    }
    return longest;
}

void CMapDirList::AddEntry(const QString& path, VolumeSerial serial)
{
    const std::scoped_lock lock(m_mutex);
    m_files.insert(path, serial);
}

void CMapDirList::AddVolumeEntry(const QString& root, VolumeSerial serial)
{
    const QString prefix = WithFinalSlash(root);
    const std::scoped_lock lock(m_mutex);
    m_folders.removeIf([&](const CMapDir& folder) {
        return Matches(folder.oldSerial, serial) && IsOnDrive(folder.oldPath, prefix);
    });
    m_folders.append({prefix, serial});
}

void CMapDirList::AddFolderMapping(const LinkedFile& oldFile, const LinkedFile& newFile)
{
    const std::scoped_lock lock(m_mutex);
    m_folders.append({FolderOf(oldFile.path), oldFile.serial,
                      LinkedFile{FolderOf(newFile.path), newFile.serial, newFile.label}});
}

void CMapDirList::RemoveAll()
{
    const std::scoped_lock lock(m_mutex);
    m_files.clear();
    m_folders.clear();
}

} // namespace tessaly
