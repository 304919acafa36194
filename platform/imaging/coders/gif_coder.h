#pragma once

#include "platform/imaging/coders/coder.h"

namespace tessaly::imaging {

/// GIF files; of an animation, the first picture.
const Coder& GifCoder();

} // namespace tessaly::imaging
