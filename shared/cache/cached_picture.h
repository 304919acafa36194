#pragma once

#include "shared/picture/picture.h"

namespace tessaly {

/// How the picture cache prepares what it hands out.
struct DisplayOptions {
    /// In device pixels. Larger pictures are shrunk to fit; when empty, none is.
    QSize maxSize;
    qreal devicePixelRatio = 1;
    bool thumbnails = false; ///< use the stored thumbnail where it is large enough
    Resampling resampling = Resampling::Smooth;
    bool placeholder = true; ///< else a picture that can't be loaded is handed out empty
    bool askForMissingFiles = true;

    bool operator==(const DisplayOptions&) const = default;
};

enum class PicLoadError { None = 0, NotInDatabase = 1101, InvalidData = 1102, FileNotFound = 1103 };

/// Empty for None.
QString LoadErrorText(PicLoadError error);

struct CachedPicture {
    CPicture picture; ///< decoded; after an error the placeholder, or empty
    bool linked = false;
    PicLoadError error = PicLoadError::None;
    /// An enlarged thumbnail that stands in until the picture itself has been decoded.
    bool provisional = false;
};

} // namespace tessaly
