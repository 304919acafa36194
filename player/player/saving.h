#pragma once

#include "player/package/package_reader.h"

namespace tessaly::player {

/// Asks for a folder and a file type, saves every full picture there and says what was saved.
void SaveAllPictures(const PackageReader& package);

} // namespace tessaly::player
