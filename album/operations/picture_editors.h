#pragma once

#include "album/document/album_doc.h"
#include "interfaces/picture.h"

namespace tessaly {

/// A running editor that shows the picture of that library file, whoever started it. Copies of a library
/// hold the same picture ids, so the file counts too, however its path is spelt.
std::optional<automation::PictureProxy> FindRunningObject(const QString& database, const QString& picId);

/// The editor windows of an album's pictures. A window is closed when its picture leaves the album, when the
/// album closes, and with this object, which must not outlive the document.
class PictureEditors : public QObject {
public:
    /// `albumBusName` is whom the editors tell when they have saved a picture.
    PictureEditors(CAlbumDoc& doc, QString albumBusName);
    ~PictureEditors() override;

    /// Brings the picture's editor to the front, starting one if need be. A failure queues its message.
    bool OpenInEditor(const QString& picId);
    bool IsEditorShowing(const QString& picId);
    /// Tells the editor to close, without waiting for it.
    void ReleaseEditor(const QString& picId);

private:
    /// These two throw Error.
    bool Reuse(const QString& picId);
    /// False when it could not load the picture, or the user stopped the wait for a busy editor (`stopped`).
    bool Start(const QString& picId, bool& stopped);
    void ReleaseDeparted();

    CAlbumDoc& m_doc;
    QString m_albumBusName;
    QHash<QString, automation::PictureProxy> m_editors;
};

} // namespace tessaly
