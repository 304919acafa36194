#include "shared/database/kv_pic_set.h"

#include "resources/strings/database.h"
#include "shared/database/blob_segments.h"
#include "shared/database/reporting.h"
#include "shared/drives/locate.h"
#include "shared/support/progress_dialog.h"

namespace tessaly {

using segments::ToPicture;

bool CKVPicSet::OpenBlob(const QString& picId, BlobKind kind) const
{
    return GetBlobFacts(picId, kind).has_value();
}

Found<BlobFacts> CKVPicSet::GetBlobFacts(const QString& picId, BlobKind kind) const
{
    return Reported([&] { return Found<BlobFacts>{segments::ReadFacts(m_database, picId, kind)}; });
}

Found<LinkedFile> CKVPicSet::ReadLink(const QString& picId) const
{
    return Reported([&]() -> Found<LinkedFile> {
        const auto facts = segments::ReadFacts(m_database, picId, BlobKind::Picture);
        if (!facts || facts->storage != PicStorage::Linked)
            return {};
        return {ToPicture(segments::Read(m_database, picId, BlobKind::Picture)).GetLinkedFile()};
    });
}

std::optional<std::vector<PictureLink>> CKVPicSet::QueryLinks() const
{
    const auto read = [](const sql::Rows& row) {
        const CPicture link = ToPicture({PicStorage::Linked, row.Bytes(1).toByteArray()});
        return PictureLink{row.Text(0), link.GetLinkedFile().value_or(LinkedFile{})};
    };
    auto links = QueryAll(
        m_database, read,
        "SELECT BLOB_PERSON_ID, BLOB_SEGMENT FROM KV_BLOB WHERE BLOB_FORMAT = ? AND BLOB_IMAGE_ID = '0'",
        segments::FormatColumn(PicStorage::Linked));
    if (links)
        std::erase_if(*links, [](const PictureLink& link) { return link.file.path.isEmpty(); });
    return links;
}

std::optional<CPicture> CKVPicSet::ReadBlob(const QString& picId, BlobKind kind) const
{
    return Reported([&] { return std::optional(ToPicture(segments::Read(m_database, picId, kind))); });
}

bool CKVPicSet::WriteBlob(const QString& picId, BlobKind kind, const CPicStorageInfo& options,
                          const CPicture& picture)
{
    CPicture prepared = picture;
    if (PrepareForStorage(options, prepared))
        return WritePrepared(picId, kind, prepared);
    ReportMessage(ids::UnableToSaveImage);
    return false;
}

bool CKVPicSet::WritePrepared(const QString& picId, BlobKind kind, const CPicture& picture)
{
    // A bitmap has no bytes yet; taken as it is, it would delete the blob.
    if (picture.Storage() == PicStorage::Bitmap)
        return WriteBlob(picId, kind, {}, picture);

    const auto write = [&] {
        UpdateWithRetry(m_database, [&] {
            segments::Write(m_database, picId, kind, {picture.Storage(), picture.Data()});
        });
        return true;
    };
    return Reported(write, ids::UnableToSaveImage);
}

bool CKVPicSet::WriteThumbnail(const QString& picId, const CPicture& picture)
{
    const CPicture thumbnail = MakeThumbnail(picture);
    if (!thumbnail.IsEmpty() && WritePrepared(picId, BlobKind::Thumbnail, thumbnail))
        return true;
    DeleteBlob(picId, BlobKind::Thumbnail);
    return false;
}

bool CKVPicSet::DeleteBlob(const QString& picId, BlobKind kind)
{
    return RunTransaction(m_database, [&] {
        segments::Write(m_database, picId, kind, {});
        return true;
    });
}

bool CKVPicSet::DeletePictureBlobs(const QString& picId)
{
    return ChangeRows(m_database, "DELETE FROM KV_BLOB WHERE BLOB_PERSON_ID = ?", picId).has_value();
}

bool CKVPicSet::DeletePictureBlobsAndFiles(const QString& picId)
{
    return RunTransaction(m_database, [&] {
        // A link that can't be read has been reported, and must not make its picture undeletable.
        if (const auto link = ReadLink(picId))
            m_database.Files().DeleteAfterCommit(*link);
        return DeletePictureBlobs(picId);
    });
}

bool CKVPicSet::UpdateFileLinks()
{
    CDlgProgress progress(ids::UpdateFileLinksCaption, ids::UpdateFileLinksStatus, Animation::Search,
                          StopButton::Hidden);
    progress.Create();
    const auto links = QueryLinks();
    if (!links)
        return false;

    const auto update = [&](qsizetype item) {
        const auto& [picId, stored] = (*links)[static_cast<std::size_t>(item)];
        const auto found = FindPictureFile(stored);
        // Another program may have changed or deleted the picture between two batches.
        if (!found || *found == stored || ReadLink(picId).value_or(LinkedFile{}) != stored)
            return true;
        CPicture link;
        link.SetLinkedFile(*found);
        return WritePrepared(picId, BlobKind::Picture, link);
    };
    const auto show = [&](qsizetype, qsizetype end) {
        progress.SetPos(static_cast<int>(end));
        return true;
    };
    progress.SetRange(0, static_cast<int>(links->size()));
    return RunInBatches(m_database, std::ssize(*links), update, show) == std::ssize(*links);
}

} // namespace tessaly
