#pragma once

#include "shared/drives/linked_file.h"

#include <QList>
#include <QMultiHash>

#include <mutex>
#include <optional>

namespace tessaly {

/// What the user has said about one file, or about all those below a folder.
struct CMapDir {
    QString oldPath; ///< a file, or a folder with its final slash
    VolumeSerial oldSerial = kAnyVolume;
    /// The folder, with its final slash, that holds the files now; nothing when they are unavailable.
    std::optional<LinkedFile> newFolder;

    /// Only for an entry with a new folder, and a path that it governs.
    LinkedFile MapPath(const QString& path) const;
};

/// The drive map: where files have turned up, and which are known to be unavailable. For any thread.
class CMapDirList {
public:
    /// An entry for the very file, else that of the longest folder above it; the first of equally long ones.
    std::optional<CMapDir> FindEntry(const QString& path, VolumeSerial serial) const;

    /// The file is unavailable.
    void AddEntry(const QString& path, VolumeSerial serial);

    /// The whole disk is unavailable, whatever was said about its folders.
    void AddVolumeEntry(const QString& root, VolumeSerial serial);

    /// What lay below the folder of one file now lies below that of the other.
    void AddFolderMapping(const LinkedFile& oldFile, const LinkedFile& newFile);

    void RemoveAll();

private:
    mutable std::mutex m_mutex;
    QMultiHash<QString, VolumeSerial> m_files;
    QList<CMapDir> m_folders;
};

} // namespace tessaly
