#include "shelf/operations/album_commands.h"

#include "resources/strings/shelves.h"
#include "shared/dialogs/album/album_properties.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"
#include "shared/transfer/picture_mime_data.h"
#include "shelf/operations/dialog_progress.h"
#include "shelf/operations/new_album_dialog.h"

namespace tessaly {
namespace {

const CAlbumItem* AddAndShowAlbum(CShelfDoc& doc, const CAlbumRecord& record)
{
    const CAlbumItem* album = doc.Albums().AddAlbum(record);
    if (album)
        emit doc.Albums().ShowAlbum(album->Id());
    return album;
}

/// Goes on until the album is empty, since its program may add pictures meanwhile.
bool EmptyAlbum(LibraryDatabase& database, const QString& albumId, Disposal disposal, CDlgProgress& progress)
{
    for (QStringList before;;) {
        const auto picIds = ListAlbumPictures(database, albumId);
        if (!picIds || picIds->isEmpty())
            return picIds.has_value();
        if (std::exchange(before, *picIds) == *picIds)
            return false; // rows that no id leads to
        const RemovedPictures removed =
            RemoveAlbumPictures(database, albumId, *picIds, disposal, ProgressIn(progress, picIds->size()));
        RemovePicFromClipboard(database.Path(), removed.deleted);
        if (removed.count < picIds->size())
            return false;
    }
}

} // namespace

bool OnNewAlbum(CShelfDoc& doc, QWidget* parent)
{
    const auto record = doc.IsOpen() ? AskForNewAlbum(CAlbumSet(doc.Database()), parent) : std::nullopt;
    return record && AddAndShowAlbum(doc, *record);
}

void EditAlbumProperties(CShelfDoc& doc, const QString& albumId, QWidget* parent)
{
    const CAlbumItem* album = doc.Albums().Find(albumId);
    CFieldNameMap names;
    if (!album || !names.Load(doc.Database(), albumId))
        return;
    // A copy, since the album's program may report a change while the sheet is open.
    const CAlbumRecord record = album->GetRecord();
    const AlbumEdits edits = EditProperties(record, CAlbumSet(doc.Database()), names, parent);
    if (edits.record)
        doc.Albums().WriteProperties(*edits.record);
    if (edits.defaultsChanged)
        doc.Relay(AlbumNotification::FieldNamesChanged);
    else if (edits.namesChanged)
        album->Notify(AlbumNotification::FieldNamesChanged);
}

bool DuplicateAlbum(CShelfDoc& doc, const QString& albumId, QWidget* parent)
{
    const CAlbumItem* source = doc.Albums().Find(albumId);
    if (!source)
        return false;
    CDlgProgress progress(ids::DuplicatingAlbumCaption, StringId::None, Animation::Sort, StopButton::Shown);
    progress.Create(parent);
    progress.SetStatus(FormatString(ids::DuplicatingAlbum, {source->GetName()}));

    LibraryDatabase& database = doc.Database();
    const auto name = CAlbumSet(database).MakeUniqueName(FormatString(ids::CopyOfAlbum, {source->GetName()}));
    const auto picIds = ListAlbumPictures(database, albumId);
    if (!name || !picIds)
        return false;
    CAlbumRecord record = source->GetRecord();
    record.name = *name;
    record.created = {};
    const CAlbumItem* copy = AddAndShowAlbum(doc, record);
    if (!copy)
        return false;

    const QStringList copied =
        CopyPicturesToAlbum(database, *picIds, *copy, ProgressIn(progress, picIds->size()));
    if (copied.size() == picIds->size())
        return true;
    if (!progress.IsCancelled()) {
        ReportMessage(ids::NotAllPicturesCopied);
        return false;
    }
    ReportMessage(ids::DuplicatingAlbumCancelled, Severity::Information);
    return true;
}

bool DeleteAlbum(CShelfDoc& doc, const QString& albumId, Disposal disposal, QWidget* parent)
{
    const CAlbumItem* album = doc.Albums().Find(albumId);
    if (!album || album->IsDeletedPictures() || !album->CheckWritable())
        return false;
    const bool keepsPictures = disposal == Disposal::MoveToDeleted;
    CDlgProgress progress(ids::DeletingAlbumCaption, StringId::None,
                          keepsPictures ? Animation::Sort : Animation::Delete, StopButton::Shown);
    progress.Create(parent);
    progress.SetStatus(FormatString(ids::DeletingAlbum, {album->GetName()}));

    const bool emptied = EmptyAlbum(doc.Database(), albumId, disposal, progress);
    if (!emptied && progress.IsCancelled())
        ReportMessage(ids::DeletingAlbumCancelled, Severity::Information);
    const bool deleted = emptied && doc.Albums().DeleteEmptyAlbum(albumId);
    if (!deleted)
        album->Notify(AlbumNotification::Reload);
    if (keepsPictures)
        doc.Relay(AlbumNotification::Reload, kDeletedPicturesAlbumId);
    return deleted;
}

} // namespace tessaly
