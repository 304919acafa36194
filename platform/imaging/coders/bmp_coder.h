#pragma once

#include "platform/imaging/coders/coder.h"

namespace tessaly::imaging {

/// Windows bitmaps, plain or run-length coded, and both versions of OS/2's.
const Coder& BmpCoder();

} // namespace tessaly::imaging
