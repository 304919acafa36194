#pragma once

#include "shared/picture/picture.h"

namespace tessaly {

/// How the edited picture was stored, and so how Save stores it again.
struct CImageInfo {
    QString name;
    std::optional<qint64> fileSize; ///< nothing once an edit has made it uncertain
    bool compressed = false;
    bool hasMorePictures = false; ///< further pages or frames, which the editor doesn't hold
    SaveOptions options{.format = imaging::Format::Unknown};
    DepthConversion conversion{.dither = true};
};

inline constexpr char kNoCompression[] = "None";

inline bool IsCompressed(const imaging::FileInfo& file)
{
    return file.compression.compare(kNoCompression, Qt::CaseInsensitive) != 0;
}

/// Where the edited picture came from. A linked picture of an album has both an id and a file.
struct PictureOrigin {
    QString picId;
    LinkedFile file;

    bool IsFromDatabase() const { return !picId.isEmpty(); }
    bool IsFromFile() const { return !file.path.isEmpty(); }
};

/// A decoded picture with its description.
struct DescribedPicture {
    CPicture picture;
    CImageInfo info;
};

} // namespace tessaly
