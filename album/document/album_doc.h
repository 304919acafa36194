#pragma once

#include "album/document/pending_refreshes.h"
#include "album/document/picture_selection.h"
#include "interfaces/library.h"
#include "shared/automation/notifications.h"
#include "shared/database/album_set.h"
#include "shared/database/field_names.h"
#include "shared/database/kv_pic_set.h"
#include "shared/database/pictures.h"

#include <QCache>

#include <memory>

namespace tessaly {

class CPicCache;

/// Gets the number of pictures done so far, with no lock held, and answers whether to go on.
using BulkProgress = std::function<bool(qsizetype done)>;

/// One album of one database: its record, its pictures in order, and the selection. It shows no dialog of
/// its own; commands are built on it, and views follow its signals. Each change is committed before memory
/// and views follow. A failure queues its message; a read-only album refuses every change with one.
class CAlbumDoc : public QObject {
    Q_OBJECT

public:
    CAlbumDoc();
    ~CAlbumDoc() override;

    // The album

    /// Closes whatever is open first.
    bool OpenDatabase(const QString& path);
    /// What a load does with the pictures read so far: a reload reads them again, once it has succeeded.
    enum class CachedPictures { Keep, Drop };
    bool LoadAlbum(const QString& albumId, CachedPictures cached = CachedPictures::Keep);
    /// The library is open and has no row for the album, perhaps because another program has yet to commit
    /// it; false also when the library can't be read, which LoadAlbum then reports.
    bool IsAlbumRowMissing(const QString& albumId) const;
    bool ReloadPictureList();
    void DeleteContents();

    bool IsOpen() const { return m_database != nullptr; }
    bool IsLoaded() const { return !m_album.id.isEmpty(); }
    /// These two only while IsOpen.
    LibraryDatabase& Database() const { return *m_database; }
    CPicCache& Cache() const { return *m_cache; }
    QString DatabasePath() const;

    const CAlbumRecord& Album() const { return m_album; }
    QString Title() const;
    bool IsDeletedPictures() const;
    /// False, with the message queued, for a read-only album; also false when none is loaded.
    bool CheckWritable() const;

    /// Writes the name, description, appearance and read-only flag, and tells the controller.
    bool WriteAlbumRecord(const CAlbumRecord& edited);
    /// Takes the same four from another program, which has written them.
    void TakeAlbumProperties(const CAlbumRecord& edited);

    CFieldNameMap& FieldNames() { return m_fieldNames; }
    bool ReloadFieldNames();
    /// After this program has changed them: tells the views and the other albums.
    void AnnounceFieldNames();

    // The pictures

    const PictureList& Pictures() const { return m_pictures; }
    PictureSelection& Selection() { return m_selection; }

    /// Recently read records are kept.
    std::optional<CPicInfo> GetPicInfo(const QString& picId) const;
    /// A record read for drawing, which must not wait: where another program's lock is in the way, `locked`
    /// says so, and nothing else does. The caller draws the picture as not read yet and asks again later.
    struct PeekedPicInfo {
        std::optional<CPicInfo> info;
        bool locked = false;
    };
    PeekedPicInfo PeekPicInfo(const QString& picId) const;
    bool SetPicInfo(const QString& picId, const CPicInfo& info);
    /// As stored. Nothing when it is missing or can't be read.
    std::optional<CPicture> LoadPicture(const QString& picId, BlobKind kind = BlobKind::Picture) const;

    /// Adds `count` pictures before the picture `beforeId`, or at the end, and to the selection. `store`
    /// writes the information and data of one, inside its transaction, and answers its id (see StorePicture
    /// and CopyPicture); one for which it answers nothing is left out, with nothing of it written. Answers,
    /// for each picture that was tried, its id or an empty text.
    QStringList AddPictures(qsizetype count, const std::function<std::optional<QString>(qsizetype)>& store,
                            const QString& beforeId = {}, const BulkProgress& progress = {});
    std::optional<QString> AddPicture(const PreparedPicture& prepared, const QString& beforeId = {});

    /// One transaction. They keep the order given; `beforeId` may be one of them.
    bool MoveItems(const QStringList& picIds, const QString& beforeId);

    /// How the controller hears of pictures that went to Deleted Pictures: all at once, one by one, or not.
    enum class Report { Bulk, One, None };

    /// Stops at the first failure, and answers how many were removed.
    qsizetype RemovePictures(const QStringList& picIds, Disposal disposal, const BulkProgress& progress = {},
                             Report report = Report::Bulk);
    /// Tells the controller of this picture alone, and only when asked to.
    bool RemovePicture(const QString& picId, Disposal disposal, Report report);

    /// Selects exactly these pictures, and brings the last into sight.
    void Present(const QStringList& picIds);

    /// After this program has changed a picture's data or information in the database.
    void RefreshPicture(const QString& picId);

    // What other programs have done

    enum class IfMissing { Ignore, Add };
    void PicChanged(const QString& picId, StoredChecksums checksums, IfMissing ifMissing);
    bool IsRefreshPending(const QString& picId) const { return m_refreshes.Contains(picId); }
    /// Takes pictures off the list, leaving the database alone. False when it held none of them.
    bool ForgetPictures(const QSet<QString>& picIds);

    // The controlling library

    /// The controller is the library of one database, which knows its albums by id alone: once the album is
    /// shown from another database file, it has none.
    void SetController(const QString& busName);
    const automation::LibraryProxy& Controller() const { return m_controller; }
    /// Doesn't wait, and does nothing without a controller.
    void NotifyController(LibraryNotification code, const QString& text1 = {}, const QString& text2 = {},
                          int value1 = 0, int value2 = 0) const;

    // Long work of which only one may run: scanning, a camera transfer, a plug-in

    bool IsBusy() const { return m_busy; }

    /// Marks the album busy while it lives; false when it was busy already.
    class BusyScope {
    public:
        explicit BusyScope(CAlbumDoc& doc) : m_doc(doc), m_owner(!std::exchange(doc.m_busy, true)) {}
        ~BusyScope() { m_doc.m_busy = !m_owner; }
        Q_DISABLE_COPY_MOVE(BusyScope)

        explicit operator bool() const { return m_owner; }

    private:
        CAlbumDoc& m_doc;
        bool m_owner;
    };

signals:
    /// The database and the cache are still there.
    void AboutToClose();
    /// Another album, another order or another appearance: everything is to be drawn anew.
    void AlbumReloaded();
    void TitleChanged();
    /// Pictures came, went or moved; those before `firstIndex` are where they were.
    void ListChanged(int firstIndex);
    void PictureChanged(const QString& picId);
    /// No album holds these any more.
    void PicturesDeleted(const QStringList& picIds);
    /// Anyone may raise these two: a picture is to be brought into sight; the views' field lists changed.
    void ShowPicture(const QString& picId);
    void ShownFieldsChanged();

private:
    void KeepControllerFor(const QString& database);
    std::optional<CAlbumRecord> ReadAlbumRecord(const QString& albumId) const;
    std::optional<QStringList> ReadPictureIds(const QString& albumId) const;
    void AssignPictures(QStringList picIds);
    void InsertItems(const QStringList& picIds, const QString& beforeId);
    bool TryRefresh(const QString& picId, StoredChecksums checksums);

    std::unique_ptr<LibraryDatabase> m_database;
    std::unique_ptr<CPicCache> m_cache;
    CAlbumRecord m_album;
    CFieldNameMap m_fieldNames;
    PictureList m_pictures;
    PictureSelection m_selection{m_pictures};
    mutable QCache<QString, CPicInfo> m_infos;
    PendingRefreshes m_refreshes;
    automation::LibraryProxy m_controller;
    QString m_controllerDatabase; ///< empty until a database is open for the controller
    bool m_busy = false;
};

} // namespace tessaly
