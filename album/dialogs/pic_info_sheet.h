#pragma once

#include "shared/database/pic_info_set.h"

class QWidget;

namespace tessaly {

class CAlbumDoc;

/// Shows one picture's properties. True when the user changed `info`, which the caller then writes.
bool DoPicInfoSheet(CPicInfo& info, CAlbumDoc& doc, QWidget* parent = nullptr);

/// Shows how many of the pictures are stored in which way, and the room that they take.
void DoPicMultiSheet(CAlbumDoc& doc, const QStringList& picIds, QWidget* parent = nullptr);

/// The Properties command on the selection: one of the two sheets, and the writing of what was edited.
void ShowPictureProperties(CAlbumDoc& doc, QWidget* parent = nullptr);

} // namespace tessaly
