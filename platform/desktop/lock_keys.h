#pragma once

namespace tessaly::desktop {

enum class LockKey { Caps, Num, Scroll };

/// False where there is no X server to ask.
bool IsLocked(LockKey key);

} // namespace tessaly::desktop
