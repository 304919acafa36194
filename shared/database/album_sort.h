#pragma once

#include "shared/database/album_pic_set.h"
#include "shared/database/data_field.h"

namespace tessaly {

/// The values are stored in the profile.
enum class SortOrder : int { Ascending = 0, Descending = 1 };

class CAlbumSortSet {
public:
    explicit CAlbumSortSet(LibraryDatabase& database) : m_database(database) {}

    /// The ids of the album's pictures that have information, ordered by a field. Texts compare without case,
    /// and equal values keep the album's order. Nothing for an id that is no field, or after a queued
    /// message.
    std::optional<QStringList> QueryAlbum(const QString& albumId, DataFieldId field, SortOrder order) const;

private:
    LibraryDatabase& m_database;
};

/// Renumbers the album in the order of a field, under the "Sort Album" progress dialog. False, with every key
/// as it was, after Stop or a failure. The caller reloads its list.
bool SortAlbum(LibraryDatabase& database, const QString& albumId, DataFieldId field, SortOrder order);

} // namespace tessaly
