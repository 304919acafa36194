#pragma once

#include "platform/imaging/status.h"

#include <QSize>

namespace tessaly::imaging {

/// Receives the rows from `top` up to, but not including, `bottom`.
using BandWork = std::function<void(int top, int bottom)>;

/// Runs `work` over bands that together cover each row of `size` once; the width stands for the cost of a
/// row. A large job started on the main thread is shared with the idle threads of the global pool, so bands
/// may run at the same time. The caller works too and never waits for a thread to become free. The first
/// exception ends the job and is thrown to the caller, std::bad_alloc as Status::NoMemory.
void ForEachRowBand(QSize size, const Progress& progress, const BandWork& work);

/// The same with bands of `bandRows` rows, for work that can't be cut just anywhere.
void ForEachStripe(int rows, int bandRows, const Progress& progress, const BandWork& work);

} // namespace tessaly::imaging
