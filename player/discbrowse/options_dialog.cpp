#include "player/discbrowse/options_dialog.h"

#include "player/discbrowse/disc/delay.h"
#include "player/viewer/message_box.h"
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

} // namespace

bool EditOptions(ShowOptions& options, bool fieldsAvailable)
{
    Fl_Window dialog(340, 160, viewer::Text(viewer::texts::kOptions));
    dialog.set_modal();
    Fl_Int_Input delay(200, 20, 80, 28, "Slide show &delay (seconds):");
    delay.value(std::to_string((options.delayMs + kMsPerSecond / 2) / kMsPerSecond).c_str());
    Fl_Check_Button fields(20, 60, 300, 28, "Show data &fields");
    fields.value(options.fieldsShown && fieldsAvailable);
    if (!fieldsAvailable)
        fields.deactivate();
    Fl_Return_Button ok(140, 112, 88, 30, "OK");
    Fl_Button cancel(236, 112, 88, 30, "Cancel");
    dialog.end();

    bool accepted = false;
    auto close = [&](bool answer) {
        accepted = answer;
        dialog.hide();
    };
    ok.callback([](Fl_Widget*, void* data) { (*static_cast<decltype(close)*>(data))(true); }, &close);
    cancel.callback([](Fl_Widget*, void* data) { (*static_cast<decltype(close)*>(data))(false); }, &close);
    for (;;) {
        dialog.show();
        while (dialog.shown())
            Fl::wait();
        if (!accepted)
            return false;
        int delayMs = 0;
        if (DelayFromText(delay.value(), delayMs)) {
            options.delayMs = delayMs;
            options.fieldsShown = fieldsAvailable && fields.value() != 0;
            return true;
        }
        viewer::Warn(viewer::texts::kDelayRange);
        delay.take_focus();
    }
}

} // namespace tessaly::discbrowse
