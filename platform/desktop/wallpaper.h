#pragma once

#include <QString>

namespace tessaly::desktop {

enum class WallpaperOutcome { Set, Cancelled, Failed };

/// Through the desktop portal, which may ask the user while events are dispatched; else through gsettings.
/// The file must stay where it is.
WallpaperOutcome SetWallpaper(const QString& path);

} // namespace tessaly::desktop
