#include "player/player/printing.h"

#include "player/player/launch.h"
#include "player/player/player_texts.h"
#include "player/viewer/files.h"
#include "player/viewer/jpeg_decoder.h"
#include "player/viewer/message_box.h"
#include "player/viewer/modal.h"
#include "player/viewer/scaled_image.h"
#include "player/viewer/texts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_PostScript.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace tessaly::player {
namespace {

namespace vt = viewer::texts;

// PostScript counts in points.
constexpr int kInch = 72;
constexpr int kLeastMargin = kInch * 10 / 16;
constexpr int kGap = kInch / 4;
constexpr int kFieldGap = kInch / 12;
constexpr int kPrintDpi = 300;
constexpr Fl_Fontsize kSmallFont = 8;
constexpr Fl_Fontsize kNormalFont = 10;
constexpr Fl_Align kTextAlign = FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP;
constexpr double kSpoolerPollSeconds = 0.1;
// A spooler that reads nothing of the job for this long doesn't answer.
constexpr auto kSpoolerSilence = std::chrono::seconds(15);

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

// Handles waiting events, waiting up to `seconds` for one; the windows repaint on the screen, not into the
// print job.
void Dispatch(double seconds = 0)
{
    Fl_Surface_Device* job = Fl_Surface_Device::surface();
    Fl_Display_Device::display_device()->set_current();
    Fl::wait(seconds);
    job->set_current();
}

class Progress {
public:
    explicit Progress(int total)
        : m_window(360, 130, "Print Progress"), m_text(16, 14, 328, 24), m_bar(16, 44, 328, 22),
          m_cancel(250, 82, 94, 32, "Cancel"), m_total(total)
    {
        m_bar.minimum(0);
        m_bar.maximum(float(total));
        m_bar.selection_color(0x3b82c400);
        m_cancel.callback(Cancel, &m_cancelled);
        m_window.end();
        m_window.callback(Cancel, &m_cancelled); // Escape and the close box cancel too
        m_window.set_non_modal();
        viewer::ShowAsDialog(m_window);
        Dispatch();
    }
    // False once the user cancelled.
    bool Advance(int done)
    {
        m_label = viewer::Format(texts::kPrinting, done + 1L, m_total);
        m_text.label(m_label.c_str());
        m_bar.value(float(done));
        Dispatch();
        return !m_cancelled;
    }
    // Handles the events of the next `seconds`, or fewer.
    void Wait(double seconds) { Dispatch(seconds); }
    bool Cancelled() const { return m_cancelled; }
    void Close() { m_window.hide(); }

private:
    static void Cancel(Fl_Widget*, void* flag) { *static_cast<bool*>(flag) = true; }

    Fl_Window m_window;
    Fl_Box m_text;
    Fl_Progress m_bar;
    Fl_Button m_cancel;
    long m_total;
    std::string m_label;
    bool m_cancelled = false;
};

class PagePrinter {
public:
    PagePrinter(const PackageReader& package, Fl_PostScript_File_Device& device)
        : m_package(package), m_device(device)
    {
        int left = 0, top = 0, right = 0, bottom = 0, width = 0, height = 0;
        m_device.margins(&left, &top, &right, &bottom);
        m_device.printable_rect(&width, &height);
        // Each pair of edges gets the wider of its two unprintable strips, and never less than 5/8 inch.
        const int across = std::max({kLeastMargin, left, right});
        const int down = std::max({kLeastMargin, top, bottom});
        m_page = {across - left, down - top, width + left + right - 2 * across,
                  height + top + bottom - 2 * down};
        const PackageHeader& header = package.Header();
        m_captioned = header.showNames || header.fieldZeroIndex >= 0;
    }

    const Box& Page() const { return m_page; }

    bool StartPage() { return m_device.start_page() == 0; }
    bool EndPage() { return m_device.end_page() == 0; }

    // The picture fitted into `box`, enlarged or shrunk; its drawn height.
    int DrawPicture(int index, const Box& box, bool centreVertically)
    {
        const DirectoryEntry& entry = m_package.Entries()[static_cast<std::size_t>(index)];
        const auto bytes = m_package.Read(entry.picture.empty() ? entry.thumbnail : entry.picture);
        if (!bytes)
            return 0;
        const auto picture =
            viewer::DecodeJpeg({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
        if (!picture || box.w <= 0 || box.h <= 0)
            return 0;
        int width = box.w, height = box.h;
        if (double(box.w) / box.h > double(picture->width) / picture->height)
            width = std::max(1, int(double(box.h) * picture->width / picture->height));
        else
            height = std::max(1, int(double(box.w) * picture->height / picture->width));
        const int x = box.x + (box.w - width) / 2;
        const int y = centreVertically ? box.y + (box.h - height) / 2 : box.y;
        // No more pixels than the printer can show.
        const int most = width * kPrintDpi / kInch;
        const viewer::Image drawn =
            picture->width > most ? viewer::Shrink(*picture, most, std::max(1, height * kPrintDpi / kInch))
                                  : *picture;
        const float scale = float(width) / float(drawn.width);
        m_device.scale(scale, float(height) / float(drawn.height));
        fl_draw_image(drawn.rgb.data(), int(x / scale), int(y * drawn.height / float(height)), drawn.width,
                      drawn.height, 3);
        m_device.scale(1, 1);
        return height;
    }

    // The caption of a picture: its name, or else the value of the album's first field.
    std::optional<std::pair<std::string, std::string>> NameLine(const RecordTexts& texts) const
    {
        const PackageHeader& header = m_package.Header();
        if (header.showNames)
            return std::pair{std::string(viewer::Text(texts::kName)), texts.name};
        if (header.fieldZeroIndex >= 0 && std::size_t(header.fieldZeroIndex) < texts.fields.size())
            return std::pair{m_package.FieldNames()[std::size_t(header.fieldZeroIndex)],
                             texts.fields[std::size_t(header.fieldZeroIndex)]};
        return std::nullopt;
    }

    int Text(const std::string& text, const Box& box, bool draw, Fl_Fontsize size)
    {
        fl_font(FL_TIMES, size);
        int width = box.w, height = 0;
        fl_measure(text.c_str(), width, height, 0);
        if (draw) {
            fl_color(FL_BLACK);
            fl_draw(text.c_str(), box.x, box.y, box.w, height, kTextAlign, nullptr, 0);
        }
        return height;
    }

    // The labelled name and every field of a picture, one under the other; their height.
    int Texts(int index, Box box, bool draw)
    {
        const auto texts = m_package.Texts(static_cast<std::size_t>(index));
        if (!texts)
            return 0;
        const PackageHeader& header = m_package.Header();
        int top = box.y;
        const auto line = [&](const std::string& label, const std::string& value) {
            top += Text(label + ": " + value, {box.x, top, box.w, box.h}, draw, kNormalFont);
        };
        bool gapDue = false; // one gap between the lines, however many fields are left out
        if (header.showNames) {
            line(viewer::Text(texts::kName), texts->name);
            gapDue = header.fieldCount > 0;
        }
        for (int field = 0; field < header.fieldCount; ++field) {
            if (header.showNames && field == header.fieldZeroIndex)
                continue;
            if (gapDue)
                top += kFieldGap;
            line(m_package.FieldNames()[std::size_t(field)], texts->fields[std::size_t(field)]);
            gapDue = true;
        }
        return top - box.y;
    }

    void Caption(int index, const Box& box)
    {
        const auto texts = m_package.Texts(static_cast<std::size_t>(index));
        if (!texts)
            return;
        if (const auto caption = NameLine(*texts)) {
            fl_font(FL_TIMES, kSmallFont);
            fl_color(FL_BLACK);
            fl_draw(caption->second.c_str(), box.x, box.y, box.w, box.h,
                    FL_ALIGN_CENTER | FL_ALIGN_TOP | FL_ALIGN_CLIP, nullptr, 0);
        }
    }

    bool Captioned() const { return m_captioned; }

private:
    const PackageReader& m_package;
    Fl_PostScript_File_Device& m_device;
    Box m_page;
    bool m_captioned = false;
};

using Step = std::function<bool(int)>; // false: stop

bool PrintReport(PagePrinter& printer, const PrintChoice& choice, const Step& step)
{
    const Box page = printer.Page();
    const int textX = page.x + kInch * 3 / 2;
    const Box column{textX, 0, page.x + page.w - textX, page.h};
    int top = page.y;
    bool open = false;
    for (int index = choice.first; index <= choice.last; ++index) {
        if (!step(index - choice.first))
            return false;
        const int textHeight = printer.Texts(index, {column.x, 0, column.w, column.h}, false);
        const int row = std::max(textHeight, kInch);
        if (!open || top + row > page.y + page.h) {
            if ((open && !printer.EndPage()) || !printer.StartPage())
                return false;
            open = true;
            top = page.y;
        }
        const int pictureHeight = printer.DrawPicture(index, {page.x, top, kInch, kInch}, false);
        printer.Texts(index, {column.x, top, column.w, page.y + page.h - top}, true);
        top += std::max(textHeight, pictureHeight) + kGap;
    }
    return !open || printer.EndPage();
}

bool PrintContactSheet(PagePrinter& printer, const PrintChoice& choice, const Step& step)
{
    const Box page = printer.Page();
    const int band = printer.Captioned() ? kInch / 4 : 0;
    const int columns = std::max(1, (page.w + kGap) / (kInch + kGap));
    const int rows = std::max(1, (page.h + kGap) / (kInch + kGap + band));
    const int left = page.x + (page.w + kGap - columns * (kInch + kGap)) / 2;
    const int top = page.y + (page.h + kGap - rows * (kInch + kGap + band)) / 2;
    int cell = 0;
    for (int index = choice.first; index <= choice.last; ++index, ++cell) {
        if (!step(index - choice.first))
            return false;
        if (cell == columns * rows)
            cell = 0;
        if (cell == 0 && ((index > choice.first && !printer.EndPage()) || !printer.StartPage()))
            return false;
        const int x = left + (cell % columns) * (kInch + kGap);
        const int y = top + (cell / columns) * (kInch + kGap + band);
        printer.DrawPicture(index, {x, y, kInch, kInch}, true);
        if (band > 0)
            printer.Caption(index, {x - kGap / 2, y + kInch + kInch / 32, kInch + kGap, band});
    }
    return printer.EndPage();
}

bool PrintOnePerPage(PagePrinter& printer, const PrintChoice& choice, const Step& step, bool withText)
{
    const Box page = printer.Page();
    for (int index = choice.first; index <= choice.last; ++index) {
        if (!step(index - choice.first) || !printer.StartPage())
            return false;
        if (withText) {
            printer.DrawPicture(index, {page.x, page.y, page.w, page.h / 2}, true);
            const int textTop = page.y + page.h / 2 + kInch / 2;
            printer.Texts(index, {page.x, textTop, page.w, page.y + page.h - textTop}, true);
        } else {
            printer.DrawPicture(index, page, true);
        }
        if (!printer.EndPage())
            return false;
    }
    return true;
}

// Where the job goes: a new file that replaces the chosen one only when the job is whole, or, for a printer,
// a file of no name that the spooler gets once the job is whole, so a cancelled job never reaches the queue.
struct Destination {
    std::optional<viewer::ReplacingFile> file;
    FILE* output = nullptr;
};

int UnnamedTemporaryFile()
{
    const char* folder = std::getenv("TMPDIR");
    return ::open(folder && *folder ? folder : "/tmp", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
}

bool Open(const PrintChoice& choice, Destination& to)
{
    int fd = -1;
    if (choice.printer.empty()) {
        to.file.emplace(choice.file);
        fd = to.file->Descriptor() < 0 ? -1 : ::dup(to.file->Descriptor());
    } else {
        fd = UnnamedTemporaryFile();
    }
    to.output = fd < 0 ? nullptr : ::fdopen(fd, "w+");
    if (!to.output && fd >= 0)
        ::close(fd);
    return to.output != nullptr;
}

enum class Delivery { Delivered, NotStarted, Refused, Cancelled };

// Waits for the spooler to take the job, which it reads from `job`, while the progress answers. The user may
// give up on it, and a spooler that reads nothing for long doesn't answer; either is stopped.
Delivery AwaitSpooler(int spooler, int job, Progress& progress)
{
    using Clock = std::chrono::steady_clock;
    off_t read = -1;
    Clock::time_point heard = Clock::now();
    for (;;) {
        switch (PollChild(spooler)) {
        case ChildState::Succeeded:
            return Delivery::Delivered;
        case ChildState::Failed:
            return Delivery::Refused;
        case ChildState::Running:
            break;
        }
        if (const off_t at = ::lseek(job, 0, SEEK_CUR); at != read) {
            read = at;
            heard = Clock::now();
        }
        if (progress.Cancelled() || Clock::now() - heard > kSpoolerSilence) {
            StopChild(spooler);
            return progress.Cancelled() ? Delivery::Cancelled : Delivery::Refused;
        }
        progress.Wait(kSpoolerPollSeconds);
    }
}

// Hands the whole job to the printer's spooler.
Delivery Spool(const PrintChoice& choice, FILE* job, Progress& progress)
{
    const auto spooler =
        ::lseek(::fileno(job), 0, SEEK_SET) == 0
            ? StartSpooler(choice.printer, choice.copies, viewer::Text(texts::kDocumentName), ::fileno(job))
            : std::nullopt;
    return spooler ? AwaitSpooler(*spooler, ::fileno(job), progress) : Delivery::NotStarted;
}

// Whether the job reached the spooler; when not, the user is told why, unless they cancelled.
bool Delivered(Delivery delivery)
{
    switch (delivery) {
    case Delivery::Delivered:
        return true;
    case Delivery::NotStarted:
        viewer::Warn(vt::kOpenFailed);
        break;
    case Delivery::Refused:
        viewer::ShowMessage(viewer::MessageKind::Warning, "", "Error in EndDoc.");
        break;
    case Delivery::Cancelled:
        break;
    }
    return false;
}

bool Healthy(FILE* stream)
{
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

// Ends the job and flushes it; false when any of it could not be written. A stream that already failed gets
// the job's end in a sink instead, so the graphics library raises no alert of its own inside the job.
bool EndJob(Fl_PostScript_File_Device& device, FILE* output)
{
    const bool healthy = Healthy(output);
    FILE* sink = healthy ? nullptr : std::fopen("/dev/null", "w");
    if (sink)
        static_cast<Fl_PostScript_Graphics_Driver*>(static_cast<Fl_Surface_Device&>(device).driver())
            ->output = sink;
    device.end_job();
    if (sink)
        std::fclose(sink);
    return healthy && Healthy(output);
}

bool PrintLayoutOf(const PackageReader& package, const PrintChoice& choice, Fl_PostScript_File_Device& device,
                   Progress& progress)
{
    PagePrinter printer(package, device);
    const Step step = [&](int done) { return progress.Advance(done); };
    switch (choice.layout) {
    case PrintLayout::Report:
        return PrintReport(printer, choice, step);
    case PrintLayout::ContactSheet:
        return PrintContactSheet(printer, choice, step);
    case PrintLayout::OnePerPage:
    case PrintLayout::OnePerPageWithText:
        return PrintOnePerPage(printer, choice, step, choice.layout == PrintLayout::OnePerPageWithText);
    }
    return false;
}

bool PrintAndTell(const PackageReader& package, const PrintChoice& choice)
{
    Destination to;
    if (!Open(choice, to)) {
        viewer::Warn(vt::kOpenFailed);
        return false;
    }
    Progress progress(choice.last - choice.first + 1);
    Fl_PostScript_File_Device device;
    device.start_job(to.output, 0, Fl_Paged_Device::A4);
    const bool done = PrintLayoutOf(package, choice, device, progress);
    // The device leaves a stream it was handed open.
    const bool written = EndJob(device, to.output);
    // A job for a file, or one that didn't get that far, has nothing more to deliver.
    const Delivery delivery =
        done && written && !choice.printer.empty() ? Spool(choice, to.output, progress) : Delivery::Delivered;
    progress.Close();
    const bool closed = std::fclose(to.output) == 0;
    if (!Delivered(delivery))
        return false;
    // A cancelled or failed job leaves the chosen file as it was.
    if (done && (!written || !closed || (to.file && !to.file->Commit()))) {
        viewer::Warn(vt::kWriteError);
        return false;
    }
    return done;
}

// Handles every click and key that reached the program up to now, so that what was done to the caller's
// window while it was inactive for the job is dropped there, and nothing of it runs once it is active again.
void HandleInputMadeMeanwhile()
{
    XSync(fl_display, False);
    Dispatch();
}

} // namespace

bool PrintPictures(const PackageReader& package, const PrintChoice& choice)
{
    const bool printed = PrintAndTell(package, choice);
    HandleInputMadeMeanwhile();
    return printed;
}

} // namespace tessaly::player
