// The View menu: sizes, paging and the options.

#include "album/app/features/features.h"
#include "album/dialogs/options_sheet.h"
#include "resources/menus/album.h"

namespace tessaly {

void BindViewCommands(CMainFrame& frame)
{
    namespace menu = menus::album;
    CAlbumDoc& doc = frame.Document();
    CommandSet& commands = frame.Commands();

    const auto bindSize = [&](CommandId id, ViewSize size) {
        commands.Bind(
            id,
            {.run = [&frame, size] { frame.ShowView(size); },
             .checked = [&frame, size] { return !frame.IsShrunk() && frame.ActiveView().Size() == size; }});
    };
    bindSize(menu::Small, ViewSize::Small);
    bindSize(menu::Medium, ViewSize::Medium);
    bindSize(menu::Large, ViewSize::Large);
    commands.Bind(menu::ShrinkWindow, {.run = [&] { frame.ShrinkWindow(CMainFrame::IfShrunk::Stay); },
                                       .checked = [&] { return frame.IsShrunk(); }});
    commands.Bind(menu::CycleView, [&] { frame.CycleView(); });

    const auto bindTurn = [&](CommandId id, PageMove move) {
        commands.Bind(
            id, [&frame, move] { frame.ActiveView().TurnPage(move); }, WhenHoldsPictures(doc));
    };
    bindTurn(menu::FirstPage, PageMove::First);
    bindTurn(menu::PreviousPage, PageMove::Previous);
    bindTurn(menu::NextPage, PageMove::Next);
    bindTurn(menu::LastPage, PageMove::Last);
    commands.Bind(
        menu::GoTo, [&] { frame.ActiveView().GoTo(); }, WhenHoldsPictures(doc));

    commands.Bind(menu::Options, [&] { DoOptions(doc, frame.ActiveView().Size(), &frame); });
}

} // namespace tessaly
