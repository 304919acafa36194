#pragma once

// New files and folders that never replace anything. A failure queues its message.

#include "platform/base/result.h"

#include <QString>

namespace tessaly {

struct CreatedPath {
    QString path; ///< empty after a failure
    Result result = S_OK;

    explicit operator bool() const { return Succeeded(result); }
};

/// The folder named after an album, below `baseFolder` or else the media-libraries folder. It may exist
/// already. The path ends in a slash.
CreatedPath CreateAlbumFolder(const QString& albumName, const QString& baseFolder = {});

/// The same for any path whose parent exists.
CreatedPath CreatePictureFolder(const QString& path);

/// The empty file "Picture <n>.<extension>", with the first free n from `counter`, which is left at n + 1. A
/// number is free when no file of the folder is called "Picture <n>", with any extension or none, ignoring
/// case.
CreatedPath CreateNumberedFile(const QString& folder, const QString& extension, int& counter);

/// An empty file of that name made safe, or else "name (2).ext", "name (3).ext", ...
CreatedPath CreateUniqueFile(const QString& folder, const QString& name);

/// The same for many files of one name: `taken` starts at 0, and spares each call the names tried before.
CreatedPath CreateUniqueFile(const QString& folder, const QString& name, int& taken);

} // namespace tessaly
