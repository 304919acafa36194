#pragma once

#include "shared/database/keys.h"
#include "shared/database/library_database.h"

namespace tessaly {

/// A picture's place in an album.
struct AlbumPicture {
    QString picId;
    QString orderKey;

    bool operator==(const AlbumPicture&) const = default;
};

enum class MoveToDeleted { No, Yes };

enum class Removed {
    StillHeld, ///< some album, perhaps Deleted Pictures, holds the picture
    Orphaned,  ///< no album holds it any more, so its data may go
};

/// Which album holds which picture, and in what order. A database failure queues its message and gives false
/// or nothing; so does, without a message, a change to a row that isn't there.
class CAlbumPicSet {
public:
    explicit CAlbumPicSet(LibraryDatabase& database) : m_database(database) {}

    /// In order.
    std::optional<std::vector<AlbumPicture>> QueryAlbum(const QString& albumId) const;
    Found<AlbumPicture> QueryPicture(const QString& albumId, const QString& picId) const;

    bool AddPicture(const QString& albumId, const QString& picId, const QString& orderKey);
    /// Answers the picture's key. An album with no key left at its end is renumbered first.
    std::optional<QString> AppendPicture(const QString& albumId, const QString& picId);
    bool SetOrderIndex(const QString& albumId, const QString& picId, const QString& orderKey);
    /// To the end of the other album when no key is given.
    bool MovePicture(const QString& albumId, const QString& picId, const QString& toAlbumId,
                     const QString& orderKey = {});
    /// Only the membership; DiscardPicture also sees to the data. From Deleted Pictures nothing moves.
    std::optional<Removed> RemovePicture(const QString& albumId, const QString& picId, MoveToDeleted move);

    /// Gives the pictures FreshOrderKeys in the order of the list, all or none; ids that the album doesn't
    /// hold are passed over. `progress` gets the number done now and then, and answers whether to go on.
    bool Renumber(const QString& albumId, const QStringList& picIds,
                  const std::function<bool(qsizetype done)>& progress = {});

private:
    QString KeyAtEnd(const QString& albumId);

    LibraryDatabase& m_database;
};

std::optional<int> CountAlbumPictures(LibraryDatabase& database, const QString& albumId);

} // namespace tessaly
