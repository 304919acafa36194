#pragma once

// The per-user settings that all programs share. They may be read from any thread.

namespace tessaly {

inline constexpr int kDefaultGeneralFactor = 15;
inline constexpr int kDefaultThumbnailFactor = 20;

/// Whether pictures are recompressed when they are stored in the database.
bool GetDBCompress();
void SetDBCompress(bool compress);

/// The compression factor (2 best quality to 255 smallest) of pictures stored in the database.
int GetJPEGQGeneral();
void SetJPEGQGeneral(int factor);

/// The compression factor of stored thumbnails.
int GetJPEGQThumbs();
void SetJPEGQThumbs(int factor);

} // namespace tessaly
