#pragma once

#include <QtGlobal>

namespace tessaly {

/// Whether this much more can be filled; true when that can't be told. The kernel grants larger allocations
/// than it can back, and ends the program when they are used.
bool HasEnoughMemory(qint64 bytes);

} // namespace tessaly
