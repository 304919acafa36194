#pragma once

// Bringing pictures into the form in which they are stored. Nothing here touches a database or a window, so
// all of it may run on the thread pool, leaving only CKVPicSet::WritePrepared to the main thread.

#include "shared/picture/picture.h"

namespace tessaly {

inline constexpr QSize kThumbnailSize{200, 143};

constexpr qsizetype GetBlobSegmentSize()
{
    return 65536;
}

/// How a picture is to be stored. The default keeps its form.
struct CPicStorageInfo {
    PicStorage storage = PicStorage::Empty; ///< Empty: the picture's own
    bool oneBit = false;
    bool limitSize = false; ///< an uncompressed picture over the limit becomes a JPEG
    qint64 sizeLimit = 0;   ///< in bytes; 0: none
    int quality = 0;        ///< the JPEG compression factor; 0: the default
    JpegSubFormat subFormat = JpegSubFormat::Default;
};

/// Converts the picture in place.
bool PrepareForStorage(const CPicStorageInfo& options, CPicture& picture);

/// Makes a decoded picture a JPEG, ever smaller until it fits `maxBytes` (0: no limit) or can't be smaller.
/// The picture is unchanged after a failure.
bool CompressToSizeLimit(CPicture& picture, qint64 maxBytes, const CPicStorageInfo& options);

/// The thumbnail of a picture of any kind, as it is stored; empty when none can be made. A JPEG is decoded
/// small.
CPicture MakeThumbnail(const CPicture& picture);

/// The thumbnail of a picture file, decoded no larger than the thumbnail needs: a tiled picture, which a
/// stored copy holds at its full size, is reduced while it is read.
CPicture MakeThumbnailOfFile(const QString& path);

} // namespace tessaly
