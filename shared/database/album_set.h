#pragma once

#include "shared/database/keys.h"
#include "shared/database/library_database.h"

#include <QDateTime>

namespace tessaly {

inline constexpr int kDeletedPicturesAlbumType = 20;

/// One row of KV_ALBUMS.
struct CAlbumRecord {
    QString id;
    QString name;
    int type = 0; ///< the appearance, as stored: check it before using it as an index
    QString orderKey;
    QDateTime created;
    QString description;
    bool readOnly = false;
    QString shelfId;

    bool operator==(const CAlbumRecord&) const = default;
};

struct AlbumName {
    QString id;
    QString name;
};

enum class DeletedAlbum { Include, Skip };

/// The albums. A database failure queues its message and gives false or nothing. Names compare without case.
class CAlbumSet {
public:
    explicit CAlbumSet(LibraryDatabase& database) : m_database(database) {}

    LibraryDatabase& Database() const { return m_database; }

    /// In order. An empty shelf id lists every album, Deleted Pictures included.
    std::optional<std::vector<CAlbumRecord>> QueryShelf(const QString& shelfId = {}) const;
    Found<CAlbumRecord> QueryAlbum(const QString& albumId) const;
    Found<CAlbumRecord> QueryName(const QString& name) const;
    std::optional<std::vector<AlbumName>> GetAlbumNames(DeletedAlbum deleted) const;
    /// The first free one of "base", "base 2", ...; the base is "Album" when empty, and on one line.
    std::optional<QString> MakeUniqueName(const QString& base = {}) const;

    /// Gives the record a new id. A name in use is refused with a message.
    bool AddAlbum(CAlbumRecord& record);
    /// Adds the record as it is, id included.
    bool InsertAlbum(const CAlbumRecord& record);
    /// These two are also false, without a message, when there is no such album.
    bool UpdateAlbum(const CAlbumRecord& record);
    bool DeleteAlbum(const QString& albumId);

private:
    LibraryDatabase& m_database;
};

} // namespace tessaly
