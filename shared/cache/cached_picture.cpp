#include "shared/cache/cached_picture.h"

#include "resources/strings/cache.h"
#include "shared/support/resource_library.h"

namespace tessaly {

QString LoadErrorText(PicLoadError error)
{
    switch (error) {
    case PicLoadError::NotInDatabase:
        return LoadString(ids::PictureNotInDatabase);
    case PicLoadError::InvalidData:
        return LoadString(ids::PictureDataInvalid);
    case PicLoadError::FileNotFound:
        return LoadString(ids::PictureFileMissing);
    default:
        return {};
    }
}

} // namespace tessaly
