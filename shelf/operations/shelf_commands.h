#pragma once

// The commands on shelves that ask for a name. False after Cancel, or with a message queued.

#include "shelf/document/shelf_doc.h"

class QWidget;

namespace tessaly {

/// The new shelf becomes the current one.
bool OnNewShelf(CShelfDoc& doc, QWidget* parent = nullptr);
bool RenameShelf(CShelfDoc& doc, const QString& shelfId, QWidget* parent = nullptr);

} // namespace tessaly
