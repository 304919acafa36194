#pragma once

#include "shelf/document/shelf_doc.h"

namespace tessaly {

/// Makes a new album of an archive, under a progress dialog, and queues a message with the outcome. False
/// after a failure or Stop, which keeps the album with the pictures that it has by then.
bool RestoreArchiveFile(CShelfDoc& doc, const QString& path);

} // namespace tessaly
