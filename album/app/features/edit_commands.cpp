// The Edit menu, and dragging.

#include "album/app/features/features.h"
#include "album/operations/delete_pictures.h"
#include "album/transfer/view_drag_drop.h"
#include "resources/menus/album.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tessaly {
namespace {

/// Asking the clipboard means asking another program, and rules are asked before every key.
Rule WhenClipboardHoldsPictures(QObject& owner)
{
    const auto known = std::make_shared<std::optional<bool>>();
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &owner,
                     [known] { known->reset(); });
    return [known] {
        if (!*known)
            *known = AlbumTransfer::CanPaste();
        return **known;
    };
}

} // namespace

void BindEditCommands(CMainFrame& frame)
{
    namespace menu = menus::album;
    CAlbumDoc& doc = frame.Document();
    AlbumTransfer& transfer = frame.Transfer();
    CommandSet& commands = frame.Commands();

    commands.Bind(
        menu::Cut, [&] { transfer.Cut(); }, WhenSelected(doc));
    commands.Bind(
        menu::Copy, [&] { transfer.Copy(); }, WhenSelected(doc));
    commands.Bind(
        menu::Paste, [&] { transfer.Paste(); }, Both(WhenLoaded(doc), WhenClipboardHoldsPictures(frame)));
    commands.Bind(
        menu::Delete, [&] { DeleteSelection(doc, &frame); }, WhenSelected(doc));
    commands.Bind(
        menu::SelectAll, [&] { doc.Selection().SelectAll(); }, WhenHoldsPictures(doc));

    QObject::connect(&frame, &CMainFrame::ViewCreated,
                     [&](CAlbumBaseView* view) { ViewDragDrop::Install(*view, transfer); });
}

} // namespace tessaly
