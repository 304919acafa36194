#pragma once

#include "shared/database/library_database.h"

namespace tessaly {

/// The pictures of one album, or of all but Deleted Pictures: albums in their order, then pictures in theirs.
/// It is read in short stretches, so that the size of the library does not matter. Throws DatabaseError.
class CSaverPicSet {
public:
    struct Position {
        qsizetype album = 0;
        qint64 picture = 0;

        Position Next() const { return {album, picture + 1}; }
    };

    struct Row {
        QString picId;
        Position position;
    };

    static constexpr std::size_t kStretch = 199;

    CSaverPicSet(LibraryDatabase& database, const QString& albumId);

    /// The kStretch rows from there on; fewer at the end of the set.
    std::vector<Row> ReadStretch(Position from) const;

private:
    LibraryDatabase& m_database;
    QStringList m_albumIds;
};

} // namespace tessaly
