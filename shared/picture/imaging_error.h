#pragma once

#include "platform/imaging/status.h"
#include "resources/string_table.h"

#include <QString>

namespace tessaly {

/// Queues what a toolkit result means to the user and, above it, the caller's own message.
void ReportImagingError(imaging::Status status, StringId message = StringId::None,
                        const QString& insert = {});

} // namespace tessaly
