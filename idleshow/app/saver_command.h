#pragma once

#include <QStringList>
#include <QWindow>

namespace tessaly {

enum class SaverMode {
    Nothing,
    Configure,
    ChangePassword,
    FullScreen, ///< until the user stirs
    Hosted,     ///< for a locker, which watches the input itself
    Preview,
};

struct SaverCommand {
    SaverMode mode = SaverMode::Nothing;
    WId window = 0; ///< to draw into, or to put the dialog over

    bool operator==(const SaverCommand&) const = default;
};

/// Understands "/s", "/c", "/p" and "/a", and XScreenSaver's "-root" and "-window-id". `lockerWindow` is the
/// value of XSCREENSAVER_WINDOW.
SaverCommand ParseSaverCommand(const QStringList& arguments, const QString& lockerWindow = {});

} // namespace tessaly
