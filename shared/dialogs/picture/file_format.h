#pragma once

#include "platform/imaging/format.h"

#include <QString>

namespace tessaly {

/// The normalised format, told from the file's headers. Unknown for anything but a readable picture file.
imaging::Format FormatOfFile(const QString& path);

} // namespace tessaly
