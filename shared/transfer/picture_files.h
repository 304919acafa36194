#pragma once

// Pictures of a library from files and bitmaps, and files from them. A failure queues its message.

#include "shared/database/pictures.h"

namespace tessaly {

struct ImportOptions {
    bool storeCopy = false; ///< else the picture links the file
    bool storeThumbnail = true;
};

/// GIF and the LZW kinds of TIFF.
bool IsRefusedFormat(imaging::Format format);

/// Before these files are linked: offers to name their disks. Main thread only.
void OfferDiskNames(const QStringList& paths);

/// Named after the file, with its dates, and its path as the source. Any thread.
std::optional<PreparedPicture> PreparePictureFile(const QString& path, const ImportOptions& options);

/// A pasted bitmap, without a name and dated now. Any thread.
std::optional<PreparedPicture> PrepareBitmap(const QImage& bitmap, bool storeThumbnail);

/// A file to hand to another program: a link's own file, never asked for; else a copy of the picture as it is
/// stored, or as BMP when that is no file, which is called `name` and lasts until this program ends.
/// Main thread only.
std::optional<QString> FileOfPicture(const CPicture& picture, const QString& name);

} // namespace tessaly
