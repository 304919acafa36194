#pragma once

// The receiving side of a paste or a drop of pictures.

#include "shared/database/pictures.h"
#include "shared/transfer/confirmed_move.h"

#include <QImage>

namespace tessaly {

/// Whether the data has a picture block, files or a bitmap. Fetches none of them.
bool OffersPictures(const QMimeData& data);

/// What was pasted or dropped. Only one of pictures, files and bitmap is filled, preferred in that order. It
/// owns its contents, so the work can wait until the drop has been answered.
struct IncomingPictures {
    QStringList picIds;
    QString databasePath;           ///< of the pictures; empty for the receiver's own
    std::optional<MoveTicket> move; ///< when the pictures are to leave their album
    QStringList files;
    QImage bitmap;

    /// A drag that carries a ticket is a move, unless Ctrl is held. A malformed block gives nothing at all.
    static IncomingPictures From(const QMimeData& data, Qt::KeyboardModifiers modifiers = {});
};

/// Copies incoming pictures, which may lie in another database.
class PictureCopier {
public:
    /// When the source can't be opened, that is reported and every copy fails.
    PictureCopier(const QString& sourcePath, LibraryDatabase& target);

    /// As CopyPicture, but a picture without data fails too.
    std::optional<QString> Copy(const QString& picId);

private:
    LibraryDatabase& m_target;
    std::unique_ptr<LibraryDatabase> m_other;
    LibraryDatabase* m_source = nullptr;
};

} // namespace tessaly
