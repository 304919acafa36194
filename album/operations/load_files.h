#pragma once

#include "album/document/album_doc.h"
#include "shared/transfer/picture_files.h"

namespace tessaly {

/// Adds one file before the picture `beforeId`, or at the end, and answers the new picture's id.
std::optional<QString> ImportFile(CAlbumDoc& doc, const QString& path, const ImportOptions& options,
                                  const QString& beforeId = {});

/// Adds the files in their order, under a progress dialog, then selects and shows the new pictures, whose ids
/// it answers. Files that can't be read are reported and passed over.
QStringList LoadFiles(CAlbumDoc& doc, const QStringList& paths, const ImportOptions& options,
                      const QString& beforeId = {});

/// The command Load Pictures From File, with its dialog.
void LoadPicturesFromFiles(CAlbumDoc& doc, QWidget* parent);

} // namespace tessaly
