#include "player/viewer/style.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_ask.H>

namespace tessaly::viewer {

void ApplyStyle()
{
    Fl::scheme("gtk+");
    Fl::background(0xee, 0xef, 0xf1);
    Fl::foreground(0x22, 0x26, 0x2b);
    Fl::set_font(FL_HELVETICA, "Sans");
    Fl::set_font(FL_HELVETICA_BOLD, "Sans Bold");
    FL_NORMAL_SIZE = 14;
    fl_message_font(FL_HELVETICA, 14);
    // Message boxes only tell, and are acknowledged with OK.
    fl_close = "OK";
    Fl_Tooltip::size(13);
    Fl_Tooltip::delay(0.6f);
    Fl::visible_focus(0);
}

} // namespace tessaly::viewer
