#pragma once

// The commands on whole albums. False after Cancel, or with a message queued.

#include "shared/database/pictures.h"
#include "shelf/document/shelf_doc.h"

class QWidget;

namespace tessaly {

bool OnNewAlbum(CShelfDoc& doc, QWidget* parent = nullptr);
void EditAlbumProperties(CShelfDoc& doc, const QString& albumId, QWidget* parent = nullptr);

/// Also true when the user stopped it, which leaves the copy with the pictures that it has by then.
bool DuplicateAlbum(CShelfDoc& doc, const QString& albumId, QWidget* parent = nullptr);

/// Asks nothing: the caller has. An album whose deletion is stopped or fails keeps the pictures not yet
/// reached. Deleted Pictures is refused silently.
bool DeleteAlbum(CShelfDoc& doc, const QString& albumId, Disposal disposal, QWidget* parent = nullptr);

} // namespace tessaly
