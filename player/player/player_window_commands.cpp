#include "player/player/player_window.h"

#include "player/package/web_address.h"
#include "player/player/dialogs.h"
#include "player/player/open_link.h"
#include "player/player/player_texts.h"
#include "player/player/print_dialog.h"
#include "player/player/printing.h"
#include "player/player/saving.h"
#include "player/player/thumbnail_sheet.h"
#include "player/viewer/full_screen.h"
#include "player/viewer/message_box.h"
#include "player/viewer/picture_view.h"

#include <FL/Fl.H>

// What the player window does at the user's keys, clicks and commands.

namespace tessaly::player {

void PlayerWindow::Options()
{
    if (m_playing)
        return;
    const OptionsAnswer answer = AskOptions(m_header.delayMs, m_header.picturesIncluded);
    if (answer.action == OptionsAnswer::Action::Accept)
        m_header.delayMs = answer.delayMs;
    else if (answer.action == OptionsAnswer::Action::SaveAll)
        SaveAll();
}

void PlayerWindow::About()
{
    // The button is off while the show plays, but F1 still opens the dialog; the show goes on behind it.
    ShowAbout();
}

void PlayerWindow::GoToDialog()
{
    // The picture already shown stays as it is: its sound does not start again.
    if (const auto index = AskPictureNumber(static_cast<int>(m_package.Entries().size()));
        index && *index != m_current)
        GoTo(*index);
}

namespace {

bool TakesInput(int event)
{
    switch (event) {
    case FL_PUSH:
    case FL_RELEASE:
    case FL_DRAG:
    case FL_MOUSEWHEEL:
    case FL_KEYBOARD:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_RELEASE:
    case FL_PASTE:
        return true;
    default:
        return false;
    }
}

} // namespace

void PlayerWindow::Print()
{
    if (m_playing)
        return;
    const auto choice = AskPrint(static_cast<int>(m_package.Entries().size()), m_header.picturesIncluded);
    if (!choice)
        return;
    deactivate();
    PrintPictures(m_package, *choice);
    activate();
}

void PlayerWindow::OpenLink()
{
    // A link without a scheme, as people write them, is a web address.
    OpenLinkOrWarn(WebAddress(m_package.Link()), texts::kNoBrowser);
}

int PlayerWindow::handle(int event)
{
    // The window is inactive for as long as a print lasts: neither its keys nor its toolbar start anything.
    if (!active() && TakesInput(event))
        return 0;
    switch (event) {
    case FL_SHORTCUT:
    case FL_KEYBOARD:
        if (HandleKey(Fl::event_key()))
            return 1;
        break;
    case FL_PUSH:
        if (!m_fullScreen && !m_thumbnailMode && m_view->visible() && Fl::event_inside(m_view) &&
            Fl::event_clicks() > 0 && Fl::event_button() == FL_LEFT_MOUSE) {
            ToggleThumbnails();
            return 1;
        }
        break;
    default:
        break;
    }
    return viewer::FinishWindowEvent(event, *this, m_fullScreen, *m_toolbar, [this] { ToggleFullScreen(); });
}

bool PlayerWindow::HandleKey(int key)
{
    const int count = static_cast<int>(m_package.Entries().size());
    const auto move = [&](SheetMove how) {
        SelectThumbnail(MoveSelection(m_sheet->Grid(), m_current, count, how));
    };
    switch (key) {
    case ' ':
        m_playing ? StopShow() : StartShow();
        return true;
    case FL_Right:
        m_thumbnailMode ? move(SheetMove::Right) : Next();
        return true;
    case FL_Left:
        m_thumbnailMode ? move(SheetMove::Left) : Previous();
        return true;
    case FL_Up:
    case FL_Down:
        if (m_thumbnailMode)
            move(key == FL_Up ? SheetMove::Up : SheetMove::Down);
        return true;
    case FL_Page_Up:
    case FL_Page_Down:
        if (m_thumbnailMode)
            key == FL_Page_Up ? Previous() : Next();
        return true;
    case FL_Home:
        First();
        return true;
    case FL_End:
        Last();
        return true;
    case FL_F + 1:
        About();
        return true;
    case 'f':
        ToggleFullScreen();
        return true;
    case FL_Escape:
        if (m_fullScreen)
            ToggleFullScreen();
        return true; // Escape would otherwise close the window
    case FL_Enter:
    case FL_KP_Enter:
        m_fullScreen ? ToggleFullScreen() : ToggleThumbnails();
        return true;
    default:
        return false;
    }
}

void PlayerWindow::SaveAll()
{
    SaveAllPictures(m_package);
}

} // namespace tessaly::player
