#include "player/player/print_dialog.h"

#include "player/player/dialogs.h"
#include "player/player/launch.h"
#include "player/player/player_texts.h"
#include "player/viewer/message_box.h"
#include "player/viewer/modal.h"
#include "player/viewer/save_chooser.h"
#include "player/viewer/texts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Radio_Round_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Window.H>

#include <array>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

namespace tessaly::player {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 470;
constexpr int kMargin = 16;
constexpr int kRow = 30;
constexpr int kGap = 8;
constexpr int kRangeHeight = 2 * kRow + 24;
constexpr int kButtonWidth = 94;
constexpr int kButtonHeight = 32;
constexpr int kNoteTextSize = 13;
constexpr int kMostCopies = 99;
constexpr const char* kFileEntry = "PostScript file...";
constexpr const char* kPostScriptFilter = "PostScript (*.ps)|*.ps||";

void Run(Fl_Widget*, void* action)
{
    (*static_cast<std::function<void()>*>(action))();
}

std::optional<std::string> AskPostScriptFile()
{
    const char* home = std::getenv("HOME");
    return viewer::AskSavePath({.title = "Print To File",
                                .filter = kPostScriptFilter,
                                .suggested = std::string(home ? home : ".") + "/pictures.ps"});
}

/// The "Print range" group, owned by the dialog that is being built.
struct RangeFields {
    Fl_Radio_Round_Button* some = nullptr;
    Fl_Int_Input* from = nullptr;
    Fl_Int_Input* to = nullptr;
};

RangeFields AddRange(int top, int count)
{
    auto* range = new Fl_Group(kMargin, top, kWidth - 2 * kMargin, kRangeHeight, "Print range");
    range->box(FL_ENGRAVED_BOX);
    range->align(FL_ALIGN_TOP_LEFT);
    const std::string allText = count > 1 ? viewer::Format(texts::kAllPictures, count) : std::string("&All");
    auto* all = new Fl_Radio_Round_Button(kMargin + 10, top + kGap, 300, kRow - 4, "");
    all->copy_label(allText.c_str());
    RangeFields fields{
        .some = new Fl_Radio_Round_Button(kMargin + 10, top + kGap + kRow, 110, kRow - 4, "Pict&ures"),
        .from = new Fl_Int_Input(kMargin + 170, top + kGap + kRow, 70, kRow - 4, "from"),
        .to = new Fl_Int_Input(kMargin + 290, top + kGap + kRow, 70, kRow - 4, "to")};
    fields.from->value("1");
    fields.to->value(std::to_string(count).c_str());
    all->setonly();
    range->end();
    // Typing a number chooses the range.
    for (Fl_Int_Input* edit : {fields.from, fields.to}) {
        edit->callback([](Fl_Widget*, void* some) { static_cast<Fl_Radio_Round_Button*>(some)->setonly(); },
                       fields.some);
        edit->when(FL_WHEN_CHANGED);
    }
    return fields;
}

/// The pictures that the range fields name, 0-based; nullopt, said to the user, when they name none.
std::optional<std::pair<int, int>> ReadRange(const RangeFields& fields, int count)
{
    if (!fields.some->value())
        return std::pair{0, count - 1};
    const long first = std::strtol(fields.from->value(), nullptr, 10);
    const long last = std::strtol(fields.to->value(), nullptr, 10);
    if (first < 1 || last > count || first > last) {
        viewer::Inform(viewer::Format(texts::kNumberRange, count));
        return std::nullopt;
    }
    return std::pair{static_cast<int>(first - 1), static_cast<int>(last - 1)};
}

using LayoutButtons = std::array<Fl_Radio_Round_Button*, 4>;

/// The "Layout" group and the note below it, owned by the dialog that is being built.
LayoutButtons AddLayouts(int top, bool fullPictures)
{
    auto* layout = new Fl_Group(kMargin, top, kWidth - 2 * kMargin, 4 * kRow + 16, "Layout");
    layout->box(FL_ENGRAVED_BOX);
    layout->align(FL_ALIGN_TOP_LEFT);
    LayoutButtons layouts{};
    const std::array<const char*, 4> layoutNames{"&Report Format", "Contact S&heet", "One &per page, no text",
                                                 "One per page &with text"};
    for (std::size_t i = 0; i < layouts.size(); ++i)
        layouts[i] = new Fl_Radio_Round_Button(kMargin + 10, top + kGap + int(i) * kRow, 300, kRow - 4,
                                               layoutNames[i]);
    layout->end();
    layouts[0]->setonly();
    if (!fullPictures) {
        layouts[2]->deactivate();
        layouts[3]->deactivate();
    }
    auto* note =
        new Fl_Box(kMargin, top + 4 * kRow + 22, kWidth - 2 * kMargin, 40,
                   "Note: the \"one per page\" layouts enlarge small pictures to fit the available space.");
    note->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
    note->labelsize(kNoteTextSize);
    return layouts;
}

PrintLayout ChosenLayout(const LayoutButtons& layouts)
{
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (layouts[i]->value())
            return static_cast<PrintLayout>(i);
    }
    return PrintLayout::Report;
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
    Fl_Spinner copies(fieldX, kMargin + kRow + kGap, 80, kRow, "Copies:");
    copies.range(1, kMostCopies);
    copies.value(1);

    const int rangeTop = kMargin + 2 * (kRow + kGap) + 20;
    const RangeFields range = AddRange(rangeTop, count);
    const LayoutButtons layouts = AddLayouts(rangeTop + kRangeHeight + 28, fullPictures);

    Fl_Return_Button ok(kWidth - 2 * (kButtonWidth + kGap) - kMargin + kGap,
                        kHeight - kButtonHeight - kMargin, kButtonWidth, kButtonHeight, "OK");
    Fl_Button cancel(kWidth - kButtonWidth - kMargin, kHeight - kButtonHeight - kMargin, kButtonWidth,
                     kButtonHeight, "Cancel");
    bool accepted = false;
    std::function<void()> onOk = [&] {
        if (!ReadRange(range, count)) // said over the dialog, which stays
            return;
        accepted = true;
        dialog.hide();
    };
    std::function<void()> onCancel = [&] { dialog.hide(); };
    ok.callback(Run, &onOk);
    cancel.callback(Run, &onCancel);
    dialog.end();

    for (;;) {
        accepted = false;
        viewer::RunModal(dialog);
        if (!accepted)
            return std::nullopt;
        const auto pictures = ReadRange(range, count);
        if (!pictures)
            continue;
        PrintChoice choice{.layout = ChosenLayout(layouts),
                           .first = pictures->first,
                           .last = pictures->second,
                           .copies = static_cast<int>(copies.value())};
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
