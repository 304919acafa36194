#include "shelf/document/album_list.h"

#include "shared/database/album_limits.h"
#include "shared/database/album_pic_set.h"
#include "shared/database/field_names.h"
#include "shared/database/transactions.h"
#include "shelf/document/placement.h"

namespace tessaly {
namespace {

/// The size of the list when the album isn't in it.
qsizetype PositionOf(const AlbumList::Items& albums, const QString& albumId)
{
    return std::ranges::find(albums, albumId, &CAlbumItem::Id) - albums.begin();
}

} // namespace

bool AlbumList::Load(LibraryDatabase& database)
{
    Clear();
    const auto records = CAlbumSet(database).QueryShelf();
    if (!records)
        return false;
    m_database = &database;
    for (const CAlbumRecord& record : *records) {
        if (!Find(record.id))
            Adopt(record, std::ssize(m_all));
    }
    RebuildShown();
    return true;
}

void AlbumList::Clear()
{
    m_shown.clear();
    m_all.clear();
    m_items.clear();
    m_shelfId.clear();
    m_database = nullptr;
}

int AlbumList::ShownIndexOf(const QString& albumId) const
{
    const qsizetype index = PositionOf(m_shown, albumId);
    return index < std::ssize(m_shown) ? static_cast<int>(index) : -1;
}

CAlbumItem* AlbumList::ShownAt(int index) const
{
    return index >= 0 && index < std::ssize(m_shown) ? m_shown[index] : nullptr;
}

CAlbumItem* AlbumList::Find(const QString& albumId) const
{
    const auto found = m_items.find(albumId);
    return found == m_items.end() ? nullptr : found->second.get();
}

CAlbumItem* AlbumList::FindByName(const QString& name) const
{
    const auto found = std::ranges::find_if(m_all, [&](const CAlbumItem* album) {
        return album->GetName().compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == m_all.end() ? nullptr : *found;
}

CAlbumItem* AlbumList::AddAlbum(CAlbumRecord record, const QString& beforeId)
{
    if (!m_database)
        return nullptr;
    record = WithAlbumTexts(std::move(record));
    if (record.shelfId.isEmpty())
        record.shelfId = m_shelfId;
    if (record.created.isNull())
        record.created = QDateTime::currentDateTime();

    const qsizetype position = PositionBefore(beforeId);
    const auto add = [&](const QString& key) {
        record.orderKey = key;
        return CAlbumSet(*m_database).AddAlbum(record);
    };
    if (!WritePlace(m_all, position, add))
        return nullptr;
    CAlbumItem* album = Adopt(record, position);
    RebuildShown();
    emit AlbumInserted(record.id);
    return album;
}

bool AlbumList::MoveAlbum(const QString& albumId, const QString& beforeId)
{
    CAlbumItem* album = Find(albumId);
    if (!album || album->IsDeletedPictures())
        return false;
    const qsizetype from = PositionOf(m_all, albumId);
    const qsizetype before = PositionBefore(beforeId);
    const qsizetype to = before > from ? before - 1 : before;
    if (to == from)
        return true;

    Items order = m_all;
    order.erase(order.begin() + from);
    const auto move = [&](const QString& key) {
        return Rewrite(albumId, [key](CAlbumRecord& record) { record.orderKey = key; });
    };
    if (!WritePlace(order, to, move))
        return false;
    order.insert(order.begin() + to, album);
    m_all = std::move(order);
    RebuildShown();
    emit AlbumInserted(albumId);
    return true;
}

bool AlbumList::MoveAlbumToShelf(const QString& albumId, const QString& shelfId)
{
    const CAlbumItem* album = Find(albumId);
    if (!album || album->GetRecord().shelfId == shelfId)
        return album != nullptr;
    const bool wasShown = ShownIndexOf(albumId) >= 0;
    if (!Rewrite(albumId, [&](CAlbumRecord& record) { record.shelfId = shelfId; }))
        return false;
    RebuildShown();
    if (const bool isShown = ShownIndexOf(albumId) >= 0; isShown != wasShown)
        isShown ? emit AlbumInserted(albumId) : emit AlbumRemoved(albumId);
    return true;
}

bool AlbumList::WriteProperties(const CAlbumRecord& edited)
{
    const CAlbumItem* album = Find(edited.id);
    const auto change = [&](CAlbumRecord& record) {
        record.name = edited.name;
        record.description = edited.description;
        record.type = edited.type;
        record.readOnly = edited.readOnly;
    };
    if (!album || !Rewrite(edited.id, change))
        return false;
    emit AlbumChanged(edited.id);
    album->Notify(AlbumNotification::PropertiesChanged, edited.name, edited.description, edited.type,
                  edited.readOnly);
    return true;
}

void AlbumList::TakeProperties(const QString& albumId, const QString& name, int type, bool readOnly)
{
    CAlbumItem* album = Find(albumId);
    if (!album)
        return;
    CAlbumRecord& record = album->m_record;
    if (const auto stored = CAlbumSet(*m_database).QueryAlbum(albumId)) {
        record.name = stored->name;
        record.description = stored->description;
    }
    if (!name.isEmpty())
        record.name = OnOneLine(name);
    record.type = type;
    record.readOnly = readOnly;
    emit AlbumChanged(albumId);
}

bool AlbumList::DeleteEmptyAlbum(const QString& albumId)
{
    const CAlbumItem* album = Find(albumId);
    const auto deleteRows = [&] {
        CFieldNameMap names;
        return CountAlbumPictures(*m_database, albumId) == 0 && names.Load(*m_database, albumId) &&
               names.UseDefaults() && CAlbumSet(*m_database).DeleteAlbum(albumId);
    };
    if (!album || album->IsDeletedPictures() || !RunTransaction(*m_database, deleteRows))
        return false;
    // The id may be the item's own, so the item outlives the signal.
    const auto removed = m_items.extract(albumId);
    std::erase(m_all, album);
    RebuildShown();
    emit AlbumRemoved(albumId);
    return true;
}

void AlbumList::SetShelf(const QString& shelfId)
{
    m_shelfId = shelfId;
    RebuildShown();
}

void AlbumList::RebuildShown()
{
    m_shown.clear();
    std::ranges::copy_if(m_all, std::back_inserter(m_shown), [this](const CAlbumItem* album) {
        return !album->IsDeletedPictures() &&
               (m_shelfId.isEmpty() || album->GetRecord().shelfId == m_shelfId);
    });
    if (CAlbumItem* deleted = Find(kDeletedPicturesAlbumId))
        m_shown.push_back(deleted);
}

CAlbumItem* AlbumList::Adopt(const CAlbumRecord& record, qsizetype position)
{
    const auto& album = m_items[record.id] = std::make_unique<CAlbumItem>(record);
    m_all.insert(m_all.begin() + position, album.get());
    return album.get();
}

/// Deleted Pictures is shown last wherever its key puts it, so a place before it is the end.
qsizetype AlbumList::PositionBefore(const QString& beforeId) const
{
    return beforeId == kDeletedPicturesAlbumId ? std::ssize(m_all) : PositionOf(m_all, beforeId);
}

/// One transaction in which `write` stores the key of a place among `others`, who make room if they must.
bool AlbumList::WritePlace(const Items& others, qsizetype position,
                           const std::function<bool(const QString&)>& write)
{
    QStringList keys;
    for (const CAlbumItem* other : others)
        keys << other->GetRecord().orderKey;
    const Placement placement = PlaceAmong(keys, position);
    return RunTransaction(*m_database, [&] {
        for (qsizetype i = 0; i < placement.renumbered.size(); ++i) {
            const QString key = placement.renumbered[i];
            if (!Rewrite(others[i]->Id(), [key](CAlbumRecord& record) { record.orderKey = key; }))
                return false;
        }
        return write(placement.key);
    });
}

/// Changes the row as it is now, since the album's program may have written to it. The item follows with the
/// outermost commit, so `change` must be good until then.
bool AlbumList::Rewrite(const QString& albumId, const std::function<void(CAlbumRecord&)>& change)
{
    return RunTransaction(*m_database, [&] {
        CAlbumSet albums(*m_database);
        auto record = albums.QueryAlbum(albumId);
        if (!record)
            return false;
        change(*record);
        m_database->AfterCommit([album = Find(albumId), change] { change(album->m_record); });
        return albums.UpdateAlbum(*record);
    });
}

} // namespace tessaly
