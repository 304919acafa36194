#pragma once

#include <QString>

class QWidget;

namespace tessaly {

class CAlbumDoc;

/// The "Attach Sound" dialog. True when it was closed with Close and the picture has the chosen sound.
bool DoAttachSoundDialog(CAlbumDoc& doc, const QString& picId, QWidget* parent);

/// False, with a message queued, when it can't be played.
bool PlayPictureSound(const CAlbumDoc& doc, const QString& picId);

} // namespace tessaly
