#pragma once

#include "shared/database/library_database.h"
#include "shared/database/picture_storage.h"

namespace tessaly {

/// The values are stored in the database.
enum class BlobKind : int {
    Picture = 0,
    Sound = 1, ///< only in archives
    Thumbnail = 2,
};

struct BlobFacts {
    PicStorage storage = PicStorage::Empty;
    qint64 totalSize = 0;
};

struct PictureLink {
    QString picId;
    LinkedFile file;
};

/// Picture data, kept in segments in KV_BLOB. Every change is whole or not at all. A failure queues its
/// message and gives false or nothing.
class CKVPicSet {
public:
    explicit CKVPicSet(LibraryDatabase& database) : m_database(database) {}

    /// Whether the blob exists.
    bool OpenBlob(const QString& picId, BlobKind kind) const;
    /// The storage kind and size, without reading the data.
    Found<BlobFacts> GetBlobFacts(const QString& picId, BlobKind kind) const;
    /// The link of a linked picture; a stored picture's data is not read.
    Found<LinkedFile> ReadLink(const QString& picId) const;
    /// The links of the whole library, by one query.
    std::optional<std::vector<PictureLink>> QueryLinks() const;
    /// A missing blob is no failure: it gives an empty picture.
    std::optional<CPicture> ReadBlob(const QString& picId, BlobKind kind) const;

    /// Converts a copy of the picture, then writes it. An empty picture deletes the blob.
    bool WriteBlob(const QString& picId, BlobKind kind, const CPicStorageInfo& options,
                   const CPicture& picture);
    /// Writes, byte for byte, what PrepareForStorage, MakeThumbnail or ReadBlob gave.
    bool WritePrepared(const QString& picId, BlobKind kind, const CPicture& picture);
    /// When no thumbnail can be made, the old one is deleted and the answer is false.
    bool WriteThumbnail(const QString& picId, const CPicture& picture);

    bool DeleteBlob(const QString& picId, BlobKind kind);
    bool DeletePictureBlobs(const QString& picId);
    /// The linked file goes after the commit, unless another picture links it.
    bool DeletePictureBlobsAndFiles(const QString& picId);

    /// Rewrites the links whose files the drive map finds elsewhere, under a progress dialog.
    bool UpdateFileLinks();

private:
    LibraryDatabase& m_database;
};

} // namespace tessaly
