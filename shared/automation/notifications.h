#pragma once

#include "platform/base/answering_call.h"

namespace tessaly {

/// The user stopped the work, so nothing is reported.
inline constexpr Result E_CANCELLED = MakeResult(0x800704C7);

/// The codes of the album's Notify.
enum class AlbumNotification : short {
    PropertiesChanged = 0, ///< name, description, appearance, read-only flag
    Reload = 1,
    ShownFieldsChanged = 2,
    FieldNamesChanged = 3,
    PictureAdded = 4,   ///< picture id
    PictureRemoved = 5, ///< picture id
    PictureSaved = 6,   ///< picture id, nothing, CRC-32 of the picture, CRC-32 of the thumbnail or 0
};

/// The codes of the library's Notify.
enum class LibraryNotification : short {
    PictureDeleted = 0, ///< id of the picture that went to Deleted Pictures
    DeletedPicturesChanged = 1,
    AlbumPropertiesChanged = 2, ///< album id, name, appearance, read-only flag
    Relay = 3, ///< the only album to tell or nothing, the album to skip, an AlbumNotification
};

} // namespace tessaly
