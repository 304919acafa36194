#pragma once

#include "album/devices/device_transfer.h"

namespace tessaly {

/// Adds the page on the scanner `options.source`, or all those in its feeder. A failure queues its message,
/// and keeps the pages before it.
Result AcquireFromTwain(CAlbumDoc& doc, const CPicLoadOptions& options);

/// The same after asking for the options, which are remembered.
void OnTwainCommand(CAlbumDoc& doc, const QString& source, QWidget* parent);

} // namespace tessaly
