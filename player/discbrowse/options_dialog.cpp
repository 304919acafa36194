#include "player/discbrowse/options_dialog.h"

#include "player/discbrowse/disc/delay.h"
#include "player/viewer/message_box.h"
#include "player/viewer/modal.h"
#include "player/viewer/texts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>

#include <cstdlib>
#include <string>

namespace tessaly::discbrowse {
namespace {

constexpr int kMsPerSecond = 1000;
constexpr int kWidth = 392;
constexpr int kHeight = 166;

} // namespace

bool EditOptions(ShowOptions& options, bool fieldsAvailable)
{
    Fl_Window dialog(kWidth, kHeight, viewer::Text(viewer::texts::kOptions));
    Fl_Int_Input delay(170, 20, 90, 30, "Slide show &delay");
    Fl_Box unit(266, 20, 106, 30, "seconds");
    unit.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    delay.value(std::to_string((options.delayMs + kMsPerSecond / 2) / kMsPerSecond).c_str());
    Fl_Check_Button fields(20, 64, 320, 28, "Show data &fields");
    fields.value(options.fieldsShown && fieldsAvailable);
    if (!fieldsAvailable)
        fields.deactivate();
    Fl_Return_Button ok(kWidth - 208, kHeight - 50, 94, 32, "OK");
    Fl_Button cancel(kWidth - 106, kHeight - 50, 94, 32, "Cancel");
    dialog.end();

    bool accepted = false;
    int delayMs = 0;
    // A wrong delay is told over the dialog, which stays.
    auto close = [&](bool answer) {
        if (answer && !DelayFromText(delay.value(), delayMs)) {
            viewer::Warn(viewer::texts::kDelayRange);
            delay.take_focus();
            return;
        }
        accepted = answer;
        dialog.hide();
    };
    ok.callback([](Fl_Widget*, void* data) { (*static_cast<decltype(close)*>(data))(true); }, &close);
    cancel.callback([](Fl_Widget*, void* data) { (*static_cast<decltype(close)*>(data))(false); }, &close);
    viewer::RunModal(dialog);
    if (!accepted)
        return false;
    options.delayMs = delayMs;
    options.fieldsShown = fieldsAvailable && fields.value() != 0;
    return true;
}

} // namespace tessaly::discbrowse
