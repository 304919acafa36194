// The commands on the selected pictures, and what a view asks for when one is clicked.

#include "album/app/features/features.h"
#include "album/dialogs/pic_info_sheet.h"
#include "album/operations/edit_picture.h"
#include "album/operations/share_pictures.h"
#include "resources/menus/album.h"

namespace tessaly {
namespace {

void ConnectView(CommandSet& commands, CAlbumBaseView* view)
{
    namespace menu = menus::album;
    QObject::connect(view, &CAlbumBaseView::OpenRequested, [&] { commands.Trigger(menu::OpenPicture); });
    QObject::connect(view, &CAlbumBaseView::PropertiesRequested,
                     [&] { commands.Trigger(menu::PictureProperties); });
    QObject::connect(view, &CAlbumBaseView::ContextMenuRequested,
                     [&](QPoint position) { commands.Menu(menu::PictureContextMenu)->popup(position); });
}

} // namespace

void BindPictureCommands(CMainFrame& frame)
{
    namespace menu = menus::album;
    CAlbumDoc& doc = frame.Document();
    PictureSelection& selection = doc.Selection();
    CommandSet& commands = frame.Commands();
    const Rule selected = WhenSelected(doc);
    const Rule changeable = Both(selected, WhenOrdinaryAlbum(doc));

    commands.Bind(
        menu::PictureProperties, [&] { ShowPictureProperties(doc, &frame); }, selected);
    commands.Bind(
        menu::RotateClockwise, [&] { RotateSelection(doc, Turn::Clockwise); }, changeable);
    commands.Bind(
        menu::RotateCounterClockwise, [&] { RotateSelection(doc, Turn::CounterClockwise); }, changeable);
    commands.Bind(
        menu::SaveToFile, [&] { SaveToFile(doc, selection.GetCommandItem(), &frame); }, selected);
    commands.Bind(
        menu::SendMail, [&] { SendPictures(doc, selection.SelectedIds()); }, selected);
    commands.Bind(
        menu::SetAsWallpaper, [&] { SetAsWallpaper(doc, selection.GetCommandItem()); }, selected);

    QObject::connect(&frame, &CMainFrame::ViewCreated,
                     [&](CAlbumBaseView* view) { ConnectView(commands, view); });
}

} // namespace tessaly
