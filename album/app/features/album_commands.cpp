// The commands on the album as a whole.

#include "album/app/features/features.h"
#include "album/dialogs/search_albums.h"
#include "album/operations/delete_pictures.h"
#include "album/operations/load_files.h"
#include "resources/menus/album.h"
#include "resources/menus/common.h"
#include "shared/archive/archive_album.h"
#include "shared/dialogs/album/album_properties.h"
#include "shared/dialogs/album/sort_dialog.h"

namespace tessaly {
namespace {

void OnAlbumProperties(CAlbumDoc& doc, QWidget* parent)
{
    const AlbumEdits edits = EditProperties(doc.Album(), CAlbumSet(doc.Database()), doc.FieldNames(), parent);
    if (edits.record)
        doc.WriteAlbumRecord(*edits.record);
    if (edits.namesChanged || edits.defaultsChanged)
        doc.AnnounceFieldNames();
}

void OnSortAlbum(CAlbumDoc& doc, QWidget* parent)
{
    if (!doc.CheckWritable())
        return;
    const auto choice = DoSortAlbumDialog(doc.FieldNames(), parent);
    if (choice && SortAlbum(doc.Database(), doc.Album().id, choice->field, choice->order))
        doc.ReloadPictureList();
}

} // namespace

void BindAlbumCommands(CMainFrame& frame)
{
    namespace menu = menus::album;
    CAlbumDoc& doc = frame.Document();
    CommandSet& commands = frame.Commands();

    commands.Bind(
        menu::LoadFromFile, [&] { LoadPicturesFromFiles(doc, &frame); }, WhenOrdinaryAlbum(doc));
    commands.Bind(
        menu::SortAlbum, [&] { OnSortAlbum(doc, &frame); }, WhenHoldsPictures(doc));
    commands.Bind(
        menu::DeleteAll, [&] { DeleteAll(doc, &frame); }, WhenHoldsPictures(doc));
    commands.Bind(
        menu::AlbumProperties, [&] { OnAlbumProperties(doc, &frame); }, WhenLoaded(doc));
    commands.Bind(
        menu::SearchAlbums, [&] { SearchInAlbums(doc, &frame); },
        [&] { return doc.IsLoaded() && doc.Controller().IsAttached(); });
    commands.Bind(
        menu::Archive, [&] { ArchiveAlbum(doc.Database(), doc.Album().id, &frame); }, WhenHoldsPictures(doc));
    commands.Bind(
        menu::Restore, [&] { doc.Controller().RestoreArchive(); },
        [&] { return doc.Controller().IsAttached(); });
    commands.Bind(menus::common::Exit, [&] { frame.close(); });
}

} // namespace tessaly
