#pragma once

// What the user can do with a package that was just built: preview, save, mail, and see its parts.

#include "plugins/kitmaker/player_build.h"

class QWidget;

namespace tessaly {

enum class PackageUse {
    Private, ///< only copies of it left this program
    Handed,  ///< a player or the mail program may still read the file itself
};

/// The "Portable Player Actions" dialog, modal.
PackageUse ShowPlayerActions(const BuiltPlayer& built, QWidget* parent);

} // namespace tessaly
