// Opening and closing, the album's record, and the controller.

#include "album/document/album_doc.h"

#include "platform/base/errors.h"
#include "platform/base/same_file.h"
#include "resources/strings/album.h"
#include "shared/cache/pic_cache.h"
#include "shared/database/album_limits.h"
#include "shared/database/keys.h"
#include "shared/database/transactions.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

constexpr int kKeptInfoRecords = 4096;

void CopyProperties(const CAlbumRecord& from, CAlbumRecord& to)
{
    to.name = from.name;
    to.description = from.description;
    to.type = from.type;
    to.readOnly = from.readOnly && to.id != kDeletedPicturesAlbumId;
}

} // namespace

CAlbumDoc::CAlbumDoc()
    : m_infos(kKeptInfoRecords),
      m_refreshes(std::bind_front(&CAlbumDoc::TryRefresh, this), [this] { return m_busy; })
{
}

CAlbumDoc::~CAlbumDoc() = default;

bool CAlbumDoc::OpenDatabase(const QString& path)
{
    try {
        auto database = OpenDaoDatabase(path);
        auto cache = std::make_unique<CPicCache>(*database);
        DeleteContents();
        m_cache = std::move(cache);
        m_database = std::move(database);
        KeepControllerFor(path);
        return true;
    } catch (const std::exception& exception) {
        // Another program holds the library for a moment: the album that is shown stays.
        if (const auto* error = dynamic_cast<const DatabaseError*>(&exception); !error || !error->IsLocked())
            DeleteContents();
        ReportException(exception);
        return false;
    }
}

bool CAlbumDoc::LoadAlbum(const QString& albumId, CachedPictures cached)
{
    // Everything is read before anything changes, so a failed reload leaves the album as it was shown.
    if (IsOpen()) {
        const auto album = ReadAlbumRecord(albumId);
        CFieldNameMap fieldNames;
        auto picIds = album ? ReadPictureIds(albumId) : std::nullopt;
        if (picIds && fieldNames.Load(*m_database, albumId)) {
            m_album = *album;
            CopyProperties(*album, m_album);
            m_fieldNames = std::move(fieldNames);
            AssignPictures(std::move(*picIds));
            if (cached == CachedPictures::Drop)
                m_cache->RemoveAll();
            emit TitleChanged();
            emit AlbumReloaded();
            return true;
        }
    }
    if (!IsLoaded())
        DeleteContents();
    return false;
}

bool CAlbumDoc::IsAlbumRowMissing(const QString& albumId) const
{
    if (!IsOpen())
        return false;
    const MessageCapture silence;
    const auto album = CAlbumSet(*m_database).QueryAlbum(albumId);
    return !album && !album.failed;
}

bool CAlbumDoc::ReloadPictureList()
{
    auto picIds = IsLoaded() ? ReadPictureIds(m_album.id) : std::nullopt;
    if (!picIds)
        return false;
    AssignPictures(std::move(*picIds));
    emit AlbumReloaded();
    return true;
}

void CAlbumDoc::DeleteContents()
{
    if (!IsOpen())
        return;
    emit AboutToClose();
    m_refreshes.Clear();
    m_infos.clear();
    m_pictures.Assign({});
    m_fieldNames = {};
    m_album = {};
    m_cache.reset();
    m_database.reset();
    m_selection.Reset();
    emit TitleChanged();
    emit AlbumReloaded();
}

std::optional<CAlbumRecord> CAlbumDoc::ReadAlbumRecord(const QString& albumId) const
{
    const auto album = CAlbumSet(*m_database).QueryAlbum(albumId);
    if (!album && !album.failed)
        ReportMessage(ids::AlbumNotFound);
    return album;
}

std::optional<QStringList> CAlbumDoc::ReadPictureIds(const QString& albumId) const
{
    auto rows = CAlbumPicSet(*m_database).QueryAlbum(albumId);
    if (!rows)
        return std::nullopt;
    QStringList picIds;
    picIds.reserve(std::ssize(*rows));
    for (AlbumPicture& row : *rows)
        picIds << std::move(row.picId);
    return picIds;
}

void CAlbumDoc::AssignPictures(QStringList picIds)
{
    m_pictures.Assign(std::move(picIds));
    m_infos.clear();
    m_selection.Reset();
}

QString CAlbumDoc::DatabasePath() const
{
    return IsOpen() ? m_database->Path() : QString();
}

QString CAlbumDoc::Title() const
{
    return IsLoaded() ? m_album.name : LoadString(ids::NoAlbumTitle);
}

bool CAlbumDoc::IsDeletedPictures() const
{
    return m_album.id == kDeletedPicturesAlbumId;
}

bool CAlbumDoc::CheckWritable() const
{
    if (m_album.readOnly)
        ReportMessage(ids::AlbumIsReadOnly);
    return IsLoaded() && !m_album.readOnly;
}

bool CAlbumDoc::WriteAlbumRecord(const CAlbumRecord& edited)
{
    const bool written = IsLoaded() && RunTransaction(*m_database, [&] {
                             // The library may have moved the album since it was loaded.
                             CAlbumSet albums(*m_database);
                             auto stored = albums.QueryAlbum(m_album.id);
                             if (!stored) {
                                 ReportMessage(ids::AlbumNotFound);
                                 return false;
                             }
                             CopyProperties(edited, *stored);
                             return albums.UpdateAlbum(*stored);
                         });
    if (!written)
        return false;
    TakeAlbumProperties(edited);
    NotifyController(LibraryNotification::AlbumPropertiesChanged, m_album.id, m_album.name, m_album.type,
                     m_album.readOnly);
    return true;
}

void CAlbumDoc::TakeAlbumProperties(const CAlbumRecord& edited)
{
    const bool newAppearance = edited.type != m_album.type;
    CopyProperties(WithAlbumTexts(edited), m_album);
    emit TitleChanged();
    if (newAppearance)
        emit AlbumReloaded();
}

bool CAlbumDoc::ReloadFieldNames()
{
    return IsLoaded() && m_fieldNames.Load(*m_database, m_album.id);
}

void CAlbumDoc::AnnounceFieldNames()
{
    emit ShownFieldsChanged();
    NotifyController(LibraryNotification::Relay, {}, m_album.id,
                     static_cast<int>(AlbumNotification::FieldNamesChanged));
}

void CAlbumDoc::SetController(const QString& busName)
{
    m_controller = automation::LibraryProxy(busName);
    m_controllerDatabase = IsOpen() ? DatabasePath() : QString();
}

void CAlbumDoc::KeepControllerFor(const QString& database)
{
    if (m_controllerDatabase.isEmpty())
        m_controllerDatabase = database;
    else if (!IsSameFile(m_controllerDatabase, database))
        SetController({});
}

void CAlbumDoc::NotifyController(LibraryNotification code, const QString& text1, const QString& text2,
                                 int value1, int value2) const
{
    m_controller.PostNotify(static_cast<short>(code), text1, text2, value1, value2);
}

} // namespace tessaly
