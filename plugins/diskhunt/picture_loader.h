#pragma once

#include "plugins/diskhunt/file_records.h"

#include <QDeadlineTimer>

namespace tessaly {

/// The host takes no more pictures.
inline constexpr Result E_PICTURE_REFUSED = MakeResult(0x80040303);

/// Brings the files that a search has found into the album.
class PictureLoader {
public:
    /// With a `copyFolder`, the album gets copies made there instead of the files themselves.
    PictureLoader(IPlugInAlbum& album, const StorageOptions& storage, QString copyFolder);

    void EnterFolder() { m_details.shown = false; }

    /// Asks first, until the user has said Yes to All; from then on files wait to be added in batches. A
    /// file that can't be added is passed over. Here and below, a failure means that the search is to end.
    Result Add(const QString& path);
    /// Adds the files that wait.
    Result Flush();
    Result FlushIfDue();

    void Update(const FileRecord& record, const FoundFile& file);

    int AddedCount() const { return m_added; }
    int UpdatedCount() const { return m_updated; }
    const PIAlbumItemPtr& LastAdded() const { return m_lastAdded; }

private:
    PIPicturePtr Load(const QString& path);
    Result Ask(const QString& path, PIPictureInfo& info);
    std::optional<QString> Copy(const QString& path);

    IPlugInAlbum& m_album;
    StorageOptions m_storage;
    QString m_copyFolder;
    int m_nextCopyNumber = 1;
    bool m_asking = true;
    PIDetails m_details;
    std::vector<PIPictureFile> m_waiting;
    qint64 m_waitingBytes = 0;
    QDeadlineTimer m_due;
    int m_added = 0;
    int m_updated = 0;
    PIAlbumItemPtr m_lastAdded;
};

} // namespace tessaly
