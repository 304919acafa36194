#pragma once

#include "platform/imaging/status.h"

namespace tessaly {

/// What a picture's progress function is told last, whether or not the work succeeded.
inline constexpr int kProgressEnded = -1;

inline void EndProgress(const imaging::Progress& progress)
{
    if (progress)
        progress(kProgressEnded);
}

} // namespace tessaly
