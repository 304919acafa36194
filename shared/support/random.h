#pragma once

namespace tessaly {

/// How many values Random15 has.
inline constexpr int kRandomValues = 32768;

/// 0 to 32767. It needs no seeding, differs between programs started together, and serves any thread.
int Random15();

} // namespace tessaly
