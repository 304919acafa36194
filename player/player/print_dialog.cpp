#include "player/player/print_dialog.h"

#include "player/player/dialogs.h"
#include "player/player/launch.h"
#include "player/player/player_texts.h"
#include "player/viewer/texts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Radio_Round_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Window.H>
#include <FL/fl_ask.H>

#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

namespace tessaly::player {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 470;
constexpr int kMargin = 16;
constexpr int kRow = 30;
constexpr int kMostCopies = 99;
constexpr const char* kFileEntry = "PostScript file...";

void Run(Fl_Widget*, void* action)
{
    (*static_cast<std::function<void()>*>(action))();
}

std::optional<std::string> AskPostScriptFile()
{
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_SAVE_FILE);
    chooser.title("Print To File");
    chooser.filter("PostScript\t*.ps");
    chooser.preset_file("pictures.ps");
    if (const char* home = std::getenv("HOME"))
        chooser.directory(home);
    chooser.options(Fl_Native_File_Chooser::SAVEAS_CONFIRM);
    if (chooser.show() != 0 || !chooser.filename())
        return std::nullopt;
    return std::string(chooser.filename());
}

} // namespace

std::optional<PrintChoice> AskPrint(int count, bool fullPictures)
{
    Fl_Window dialog(kWidth, kHeight, viewer::Text(texts::kPrint));
    const int fieldX = 130;
    const int fieldW = kWidth - fieldX - kMargin;

    Fl_Choice printer(fieldX, kMargin, fieldW, kRow, "&Printer:");
    const std::vector<std::string> printers = Printers();
    for (const std::string& name : printers)
        printer.add(name.c_str(), 0, nullptr, nullptr, 0);
    printer.add(kFileEntry, 0, nullptr, nullptr, 0);
    printer.value(0);
    Fl_Spinner copies(fieldX, kMargin + kRow + 8, 80, kRow, "Copies:");
    copies.range(1, kMostCopies);
    copies.value(1);

    const int rangeTop = kMargin + 2 * (kRow + 8) + 20;
    Fl_Group range(kMargin, rangeTop, kWidth - 2 * kMargin, 2 * kRow + 24, "Print range");
    range.box(FL_ENGRAVED_BOX);
    range.align(FL_ALIGN_TOP_LEFT);
    const std::string allText = count > 1 ? viewer::Format(texts::kAllPictures, count) : std::string("&All");
    Fl_Radio_Round_Button all(kMargin + 10, rangeTop + 8, 300, kRow - 4, allText.c_str());
    Fl_Radio_Round_Button some(kMargin + 10, rangeTop + 8 + kRow, 110, kRow - 4, "Pict&ures");
    Fl_Int_Input from(kMargin + 170, rangeTop + 8 + kRow, 70, kRow - 4, "from");
    Fl_Int_Input to(kMargin + 290, rangeTop + 8 + kRow, 70, kRow - 4, "to");
    from.value("1");
    to.value(std::to_string(count).c_str());
    all.setonly();
    range.end();

    const int layoutTop = rangeTop + 2 * kRow + 24 + 28;
    Fl_Group layout(kMargin, layoutTop, kWidth - 2 * kMargin, 4 * kRow + 16, "Layout");
    layout.box(FL_ENGRAVED_BOX);
    layout.align(FL_ALIGN_TOP_LEFT);
    std::array<Fl_Radio_Round_Button*, 4> layouts{};
    const std::array<const char*, 4> layoutNames{"&Report Format", "Contact S&heet", "One &per page, no text",
                                                 "One per page &with text"};
    for (std::size_t i = 0; i < layouts.size(); ++i)
        layouts[i] = new Fl_Radio_Round_Button(kMargin + 10, layoutTop + 8 + int(i) * kRow, 300, kRow - 4,
                                               layoutNames[i]);
    layout.end();
    layouts[0]->setonly();
    if (!fullPictures) {
        layouts[2]->deactivate();
        layouts[3]->deactivate();
    }
    Fl_Box note(kMargin, layoutTop + 4 * kRow + 22, kWidth - 2 * kMargin, 40,
                "Note: the \"one per page\" layouts enlarge small pictures to fit the available space.");
    note.align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    note.labelsize(13);

    Fl_Return_Button ok(kWidth - 2 * 102 - kMargin + 8, kHeight - 32 - kMargin, 94, 32, "OK");
    Fl_Button cancel(kWidth - 94 - kMargin, kHeight - 32 - kMargin, 94, 32, "Cancel");
    bool accepted = false;
    std::function<void()> onOk = [&] {
        accepted = true;
        dialog.hide();
    };
    std::function<void()> onCancel = [&] { dialog.hide(); };
    std::function<void()> onRange = [&] { some.setonly(); };
    ok.callback(Run, &onOk);
    cancel.callback(Run, &onCancel);
    from.callback(Run, &onRange);
    from.when(FL_WHEN_CHANGED);
    to.callback(Run, &onRange);
    to.when(FL_WHEN_CHANGED);
    dialog.end();

    for (;;) {
        accepted = false;
        RunModal(dialog);
        if (!accepted)
            return std::nullopt;
        PrintChoice choice;
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            if (layouts[i]->value())
                choice.layout = static_cast<PrintLayout>(i);
        }
        choice.first = 0;
        choice.last = count - 1;
        if (some.value()) {
            const long first = std::strtol(from.value(), nullptr, 10);
            const long last = std::strtol(to.value(), nullptr, 10);
            if (first < 1 || last > count || first > last) {
                fl_message_title(viewer::Text(viewer::texts::kCaption));
                fl_message("%s", viewer::Format(texts::kNumberRange, count).c_str());
                continue;
            }
            choice.first = static_cast<int>(first - 1);
            choice.last = static_cast<int>(last - 1);
        }
        choice.copies = static_cast<int>(copies.value());
        if (printer.value() < static_cast<int>(printers.size())) {
            choice.printer = printers[static_cast<std::size_t>(printer.value())];
        } else {
            const auto file = AskPostScriptFile();
            if (!file)
                continue;
            choice.file = *file;
        }
        return choice;
    }
}

} // namespace tessaly::player
