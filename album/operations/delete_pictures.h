#pragma once

// The commands that delete pictures. Each asks first.

#include "album/document/album_doc.h"

namespace tessaly {

/// In Deleted Pictures, a single picture gets the questions of AskFinalRemoval.
void DeleteSelection(CAlbumDoc& doc, QWidget* parent);
void DeleteAll(CAlbumDoc& doc, QWidget* parent);

/// Asks whether one picture is to be deleted for good and, for a link, whether its file too. Nothing for No.
std::optional<Disposal> AskFinalRemoval(CAlbumDoc& doc, const QString& picId, QWidget* parent);

/// CAlbumDoc::RemovePictures under a progress dialog.
qsizetype RemoveWithProgress(CAlbumDoc& doc, const QStringList& picIds, Disposal disposal);

} // namespace tessaly
