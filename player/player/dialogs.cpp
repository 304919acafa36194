#include "player/player/dialogs.h"

#include "player/player/core/delay_text.h"
#include "player/player/open_link.h"
#include "player/player/player_texts.h"
#include "player/viewer/message_box.h"
#include "player/viewer/modal.h"
#include "player/viewer/texts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Radio_Round_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstdlib>
#include <functional>

namespace tessaly::player {
namespace {

namespace vt = viewer::texts;

constexpr int kButtonWidth = 94;
constexpr int kButtonHeight = 32;
constexpr int kMargin = 16;
constexpr const char* kMakerAddress = "https://www.velmora.example/";

// OK and Cancel at the bottom right; `accepted` tells which closed the dialog. OK closes it only when
// `acceptable` agrees, which tells the user why not while the dialog stays.
struct DialogButtons {
    DialogButtons(
        Fl_Window& dialog, bool& accepted, std::function<bool()> acceptable = [] { return true; })
        : ok(dialog.w() - 2 * (kButtonWidth + kMargin / 2) - kMargin / 2,
             dialog.h() - kButtonHeight - kMargin, kButtonWidth, kButtonHeight, "OK"),
          cancel(dialog.w() - kButtonWidth - kMargin, dialog.h() - kButtonHeight - kMargin, kButtonWidth,
                 kButtonHeight, "Cancel"),
          onOk([&dialog, &accepted, acceptable = std::move(acceptable)] {
              if (!acceptable())
                  return;
              accepted = true;
              dialog.hide();
          }),
          onCancel([&] {
              accepted = false;
              dialog.hide();
          })
    {
        ok.callback(Run, &onOk);
        cancel.callback(Run, &onCancel);
    }
    static void Run(Fl_Widget*, void* action) { (*static_cast<std::function<void()>*>(action))(); }

    Fl_Return_Button ok;
    Fl_Button cancel;
    std::function<void()> onOk;
    std::function<void()> onCancel;
};

// A label that looks and acts like a link.
class LinkLabel : public Fl_Box {
public:
    LinkLabel(int x, int y, int width, int height, const char* text) : Fl_Box(x, y, width, height, text)
    {
        labelcolor(FL_BLUE);
        align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    }

protected:
    void draw() override
    {
        Fl_Box::draw();
        int textWidth = 0, textHeight = 0;
        fl_font(labelfont(), labelsize());
        fl_measure(label(), textWidth, textHeight, 0);
        fl_color(FL_BLUE);
        const int baseline = y() + (h() + textHeight) / 2 - 2;
        fl_xyline(x() + 3, baseline, x() + 3 + textWidth);
    }
    int handle(int event) override
    {
        switch (event) {
        case FL_ENTER:
            window()->cursor(FL_CURSOR_HAND);
            return 1;
        case FL_LEAVE:
            window()->cursor(FL_CURSOR_DEFAULT);
            return 1;
        case FL_PUSH:
            OpenLinkOrWarn(kMakerAddress, texts::kNoBrowser);
            return 1;
        default:
            return Fl_Box::handle(event);
        }
    }
};

} // namespace

OptionsAnswer AskOptions(int delayMs, bool canSaveAll)
{
    Fl_Window dialog(400, 180, viewer::Text(vt::kOptions));
    Fl_Input delay(250, kMargin, 100, 30, "Slide show &delay (seconds):");
    const std::string shown = DelayText(delayMs);
    delay.value(shown.c_str());
    Fl_Button save(kMargin, 64, dialog.w() - 2 * kMargin, kButtonHeight, "&Save all pictures to disk...");
    if (!canSaveAll)
        save.deactivate();
    bool accepted = false;
    bool saveAll = false;
    DialogButtons buttons(dialog, accepted, [&] {
        if (DelayFromText(delay.value()))
            return true;
        viewer::Warn(vt::kDelayRange);
        delay.take_focus();
        return false;
    });
    std::function<void()> onSave = [&] {
        saveAll = true;
        dialog.hide();
    };
    save.callback(DialogButtons::Run, &onSave);
    dialog.end();
    viewer::RunModal(dialog);
    if (saveAll)
        return {OptionsAnswer::Action::SaveAll, delayMs};
    if (!accepted)
        return {};
    return {OptionsAnswer::Action::Accept, *DelayFromText(delay.value())};
}

std::optional<int> AskPictureNumber(int count)
{
    Fl_Window dialog(340, 130, "Go To Picture");
    Fl_Int_Input number(180, kMargin, 120, 30, "&Picture number:");
    number.value("1");
    number.position(0, 1); // typing replaces it
    const auto chosen = [&] { return std::strtol(number.value(), nullptr, 10); };
    bool accepted = false;
    DialogButtons buttons(dialog, accepted, [&] {
        if (const long value = chosen(); value >= 1 && value <= count)
            return true;
        viewer::Inform(viewer::Format(texts::kNumberRange, count));
        number.take_focus();
        return false;
    });
    dialog.end();
    viewer::RunModal(dialog);
    if (!accepted)
        return std::nullopt;
    return static_cast<int>(chosen() - 1);
}

void ShowAbout()
{
    Fl_Window dialog(420, 200, viewer::Text(vt::kAbout));
    Fl_Box title(kMargin, kMargin, dialog.w() - 2 * kMargin, 30, viewer::Text(vt::kCaption));
    title.labelfont(FL_HELVETICA_BOLD);
    title.labelsize(18);
    title.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    Fl_Box text(kMargin, 50, dialog.w() - 2 * kMargin, 50,
                "Shows the pictures of this album, with their texts and sounds.\nMade with Tessaly Studio.");
    text.align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    LinkLabel link(kMargin - 3, 104, 260, 26, kMakerAddress);
    bool accepted = false;
    DialogButtons buttons(dialog, accepted);
    dialog.end();
    viewer::RunModal(dialog);
}

std::optional<std::string> AskFolder()
{
    for (;;) {
        Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
        chooser.title("Save All Pictures To");
        if (const char* home = std::getenv("HOME"))
            chooser.directory(home);
        if (chooser.show() != 0 || !chooser.filename())
            return std::nullopt;
        const std::string folder = chooser.filename();
        if (FolderIsWritable(folder))
            return folder;
        viewer::Warn(texts::kNoFolderAccess);
    }
}

std::optional<SavedFormat> AskFileType()
{
    Fl_Window dialog(340, 150, "Select File Type");
    Fl_Radio_Round_Button jpeg(kMargin, kMargin, 300, 28, "JPEG files (JPG)");
    Fl_Radio_Round_Button bitmap(kMargin, kMargin + 30, 300, 28, "Windows Bitmap files (BMP)");
    jpeg.setonly();
    bool accepted = false;
    DialogButtons buttons(dialog, accepted);
    dialog.end();
    viewer::RunModal(dialog);
    if (!accepted)
        return std::nullopt;
    return bitmap.value() ? SavedFormat::Bitmap : SavedFormat::Jpeg;
}

} // namespace tessaly::player
