#pragma once
// Prints a range of the package's pictures in one of four layouts, as PostScript to the print system or
// into a file.

#include "player/package/package_reader.h"
#include "player/player/print_dialog.h"

namespace tessaly::player {

/// False when the job was cancelled or could not be delivered; the reason has been shown. The events of the
/// screen are handled while it lasts, and it returns once all input made meanwhile has been handled: a window
/// kept inactive for its length takes none of it.
bool PrintPictures(const PackageReader& package, const PrintChoice& choice);

} // namespace tessaly::player
