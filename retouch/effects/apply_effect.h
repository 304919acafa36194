#pragma once

#include "shared/picture/picture.h"

namespace tessaly {

using Effect = std::function<imaging::Bitmap(const imaging::Bitmap&, const imaging::Progress&)>;

/// Replaces the pixels of a decoded picture with what `effect` makes of them; a null result empties it.
/// A failure is reported, and leaves the picture as it was.
bool ApplyEffect(CPicture& picture, const Effect& effect, const imaging::Progress& progress = {});

} // namespace tessaly
