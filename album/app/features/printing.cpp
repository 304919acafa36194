// Printing, from the menu and at the library's request.

#include "album/app/album_requests.h"
#include "album/app/features/features.h"
#include "printing/commands/print_commands.h"
#include "printing/output/print_setup.h"
#include "resources/menus/album.h"
#include "resources/menus/common.h"

namespace tessaly {
namespace {

void Print(CMainFrame& frame, PrintCommand command)
{
    CAlbumDoc& doc = frame.Document();
    PrintAlbum(command,
               {.database = doc.Database(),
                .fieldNames = doc.FieldNames(),
                .title = doc.Title(),
                .picIds = doc.Pictures().Ids(),
                .selectedIds = doc.Selection().SelectedIds(),
                .currentId = doc.Selection().GetCurrent()},
               &frame);
}

} // namespace

void BindPrinting(CMainFrame& frame)
{
    CommandSet& commands = frame.Commands();
    const Rule hasPictures = WhenHoldsPictures(frame.Document());
    commands.Bind(
        menus::album::Print, [&] { Print(frame, PrintCommand::Print); }, hasPictures);
    commands.Bind(
        menus::common::PrintPreview, [&] { Print(frame, PrintCommand::Preview); }, hasPictures);
    commands.Bind(
        menus::common::PrintSetup, [&] { OnFilePrintSetup(&frame); }, hasPictures);
    QObject::connect(&frame.Requests(), &AlbumRequests::PrintRequested, &frame,
                     [&] { commands.Trigger(menus::album::Print); });
}

} // namespace tessaly
