#pragma once

#include "platform/imaging/coders/coder.h"

namespace tessaly::imaging {

/// PNG files. Transparency that one colour can't express makes a 32-bit bitmap.
const Coder& PngCoder();

} // namespace tessaly::imaging
