#pragma once

#include "plugins/diskhunt/folder_listing.h"

namespace tessaly {

/// A picture of the album that came from a file.
struct FileRecord {
    PIAlbumItemPtr item;
    QString source;
    /// Nothing when the album holds the picture itself.
    std::optional<IPIAlbumItem::Link> link;
    /// The search came across its file.
    bool seen = false;

    /// The file that it depends on now: a link may have been mended since the picture was loaded.
    const QString& Path() const { return link ? link->path : source; }

    /// Whether the picture should follow this file, which matched it.
    bool IsOutdatedBy(const FoundFile& file) const;

    /// The file is missing from a disk that is there, and that is not known to be another one.
    bool HasVanished() const;
};

/// What a search compares the disk with.
class FileRecords {
public:
    /// A failure queues the host's message.
    Result Read(IPlugInAlbum& album);

    /// The picture of a file on the volume with that serial; null for a new file.
    FileRecord* Match(const QString& path, std::uint32_t serial);

    /// In the album's order.
    const std::vector<FileRecord>& All() const { return m_records; }

private:
    std::vector<FileRecord> m_records;
    QMultiHash<QString, std::size_t> m_byPath;
};

} // namespace tessaly
