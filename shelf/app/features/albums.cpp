#include "shelf/app/features/features.h"
#include "shelf/operations/album_commands.h"
#include "shelf/panes/delete_album_dialog.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tessaly {
namespace {

namespace menu = menus::library;

void AskAndDelete(const LibraryContext& context, const QString& albumId)
{
    const AlbumList& albums = context.doc.Albums();
    const CAlbumItem& album = *albums.Find(albumId);
    if (!album.CheckWritable())
        return;
    const auto disposal = AskDeleteAlbum(album.GetName(), &context.window);
    const int row = albums.ShownIndexOf(albumId);
    if (!disposal || !DeleteAlbum(context.doc, albumId, *disposal, &context.window))
        return;
    if (const CAlbumItem* next = albums.ShownAt(std::min<int>(row, std::ssize(albums.Shown()) - 1)))
        context.albumsPane.SelectAlbum(next->Id());
}

void BindDeleteAndDuplicate(const LibraryContext& context)
{
    const auto bind = [&](CommandId id, Binding binding) {
        binding.enabled = [&] {
            const CAlbumItem* album = context.albumsPane.SelectedAlbum();
            return album && !album->IsDeletedPictures();
        };
        context.commands.Bind(id, std::move(binding));
    };
    bind(menu::Delete, context.ForSelectedAlbum([&](const QString& id) { AskAndDelete(context, id); }));
    bind(menu::Duplicate, context.ForSelectedAlbum(
                              [&](const QString& id) { DuplicateAlbum(context.doc, id, &context.window); }));
}

void BindPaste(const LibraryContext& context)
{
    Binding paste = context.ForSelectedAlbum([&](const QString& id) {
        if (const auto albumId = context.transfer.Paste(id))
            context.albumsPane.ShowAlbum(*albumId, CShelfView::Visibility::Partly);
    });
    paste.enabled = [&] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return context.albumsPane.SelectedAlbum() && data && ShelfTransfer::GetDropEffects(*data);
    };
    context.commands.Bind(menu::Paste, std::move(paste));
}

void ConnectPane(CShelfView& pane, CommandSet& commands)
{
    QObject::connect(&pane, &CShelfView::OpenRequested, &commands, [&] { commands.Trigger(menu::Open); });
    QObject::connect(&pane, &CShelfView::PropertiesRequested, &commands,
                     [&] { commands.Trigger(menu::Properties); });
    QObject::connect(&pane, &CShelfView::ContextMenuRequested, &commands,
                     [&](QPoint position) { commands.Menu(menu::AlbumPopup)->popup(position); });
}

} // namespace

void BindAlbumCommands(const LibraryContext& context)
{
    CShelfDoc& doc = context.doc;
    CommandSet& commands = context.commands;
    commands.Bind(menu::NewAlbum, {.run = [&] { OnNewAlbum(doc, &context.window); },
                                   .enabled = [&] { return doc.IsOpen(); }});
    commands.Bind(menu::Open, context.ForSelectedAlbum([&](const QString& id) { doc.OpenAlbum(id); }));
    commands.Bind(menu::Print,
                  context.ForSelectedAlbum([&](const QString& id) { doc.OpenAndPrintAlbum(id); }));
    commands.Bind(menu::Properties, context.ForSelectedAlbum([&](const QString& id) {
        EditAlbumProperties(doc, id, &context.window);
    }));
    BindDeleteAndDuplicate(context);
    BindPaste(context);
    ConnectPane(context.albumsPane, commands);
}

} // namespace tessaly
