#pragma once

// What a library holds, read straight from its tables, so that a fault of the suite's own readers can't hide
// a fault of its writers.

#include <QHash>
#include <QSet>
#include <QStringList>

namespace tessaly::stress {

struct StoredPicture {
    QString albumId;
    QByteArray digest;  ///< of the picture's blob, with its storage kind
    QString linkedPath; ///< for a linked picture
};

struct Census {
    QStringList faults;                     ///< every broken rule, in words; empty for a sound library
    QHash<QString, StoredPicture> pictures; ///< by picture id, for those in an album
    QSet<QByteArray> digests;
    QHash<QString, QStringList> orders; ///< each album's picture ids, in its order
    int segmentedBlobs = 0;             ///< those of more than one segment, where a torn write could show

    QStringList PicturesOf(const QString& albumId) const;
};

/// Checks the file with a connection of its own, in one snapshot: SQLite's integrity check, the albums' ids,
/// names and order keys, every album picture's album, information, order key and complete picture blob,
/// and every blob's segments.
Census TakeCensus(const QString& libraryPath);

/// The first picture of the album that is out of the order of the field (a column of KV_PICINFO, counted
/// as the album's sort counts its fields), if any is.
std::optional<QString> FindUnsorted(const QString& libraryPath, const QString& albumId, int field,
                                    bool descending);

/// SHA-1 of every file below the folder, by path.
QHash<QString, QByteArray> FileChecksums(const QString& folder);

} // namespace tessaly::stress
