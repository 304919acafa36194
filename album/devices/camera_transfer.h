#pragma once

#include "album/devices/camera_driver.h"
#include "album/devices/device_transfer.h"

namespace tessaly {

struct CameraChoice {
    short port = 1;
    short camera = 0; ///< in the camera program's list
};

/// Adds the pictures of a camera. A failure queues its message, and keeps the pictures before it.
Result LoadFromCameraNow(CAlbumDoc& doc, CCameraDriver& driver, CameraChoice choice,
                         const CPicLoadOptions& options);

} // namespace tessaly
