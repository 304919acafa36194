#pragma once

#include "shared/transfer/incoming_pictures.h"
#include "shelf/document/shelf_doc.h"

namespace tessaly {

/// Adds what was dropped or pasted to the end of an album, unless that is read-only. Pictures are copied up
/// to the first that fails, and those that are committed are confirmed to a source that moves them. Files are
/// linked; one that is refused doesn't stop the others. False when something is missing.
bool ReceivePictures(CShelfDoc& doc, const QString& albumId, const IncomingPictures& incoming);

} // namespace tessaly
