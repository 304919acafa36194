#pragma once

#include "shelf/document/shelf_doc.h"
#include "shelf/search/picture_query.h"

namespace tessaly {

/// Shows the hits one by one in their albums, until the user has seen enough or has them all copied into a
/// new album. The document must be open. A failure queues its message.
void ShowSearchHits(CShelfDoc& doc, const PictureQuery& query);

} // namespace tessaly
