#include "player/viewer/modal.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include <algorithm>

namespace tessaly::viewer {

void CentreOverOwner(Fl_Window& dialog)
{
    int left = 0, top = 0, width = 0, height = 0;
    Fl::screen_work_area(left, top, width, height);
    int x = left + (width - dialog.w()) / 2;
    int y = top + (height - dialog.h()) / 2;
    if (Fl_Window* owner = Fl::first_window(); owner && owner != &dialog && owner->shown()) {
        x = owner->x() + (owner->w() - dialog.w()) / 2;
        y = owner->y() + (owner->h() - dialog.h()) / 2;
    }
    dialog.position(std::clamp(x, left, std::max(left, left + width - dialog.w())),
                    std::clamp(y, top, std::max(top, top + height - dialog.h())));
}

void RunModal(Fl_Window& dialog)
{
    dialog.set_modal();
    CentreOverOwner(dialog);
    dialog.show();
    while (dialog.shown())
        Fl::wait();
}

} // namespace tessaly::viewer
