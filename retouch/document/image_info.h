#pragma once

#include "shared/picture/picture.h"

namespace tessaly {

/// How the edited picture was stored, and so how Save stores it again.
struct CImageInfo {
    QString name;
    std::optional<qint64> fileSize; ///< nothing once an edit has made it uncertain
    bool compressed = false;
    SaveOptions options{.format = imaging::Format::Unknown};
    DepthConversion conversion{.dither = true};
};

/// Where the edited picture came from. A linked picture of an album has both an id and a file.
struct PictureOrigin {
    QString picId;
    PicStorage storage = PicStorage::Empty; ///< as the database holds it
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
