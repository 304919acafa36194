#include "player/viewer/message_box.h"

#include "player/viewer/modal.h"
#include "player/viewer/texts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace tessaly::viewer {
namespace {

constexpr int kMargin = 16;
constexpr int kSignSize = 50;
constexpr int kSignFontSize = 34;
constexpr int kWarningMarkSize = 30;
constexpr int kWidestText = 520;
constexpr int kLeastTextWidth = 100;
constexpr int kLeastWidth = 300;
constexpr int kFrame = 16;    // the window manager's borders, give or take
constexpr int kTitleBar = 32; // and its title bar
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 30;
constexpr int kTextSize = 14;
constexpr Fl_Color kAmber = 0xF5B80000;
constexpr Fl_Color kDarkMark = 0x3A2E0A00;

/// Where a line may end: at the last space that fits, else after the last whole character that fits, so that
/// a name too long for a line is broken inside; after one character at least, so that every line moves on.
size_t LineEnd(std::string_view text, double width)
{
    size_t fits = 0;
    size_t space = std::string_view::npos;
    for (size_t at = 0; at < text.size();) {
        size_t next = at + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next; // the rest of a UTF-8 character
        if (fl_width(text.data(), static_cast<int>(next)) > width)
            break;
        if (text[at] == ' ')
            space = at;
        fits = at = next;
    }
    if (fits == text.size())
        return fits;
    if (space != std::string_view::npos && space > 0)
        return space;
    return std::max<size_t>(fits, 1);
}

/// The text with its lines broken to fit the width, in the font that is set.
std::string Wrapped(std::string_view text, double width)
{
    std::string wrapped;
    for (;;) {
        const size_t newline = std::min(text.find('\n'), text.size());
        std::string_view paragraph = text.substr(0, newline);
        do {
            const size_t end = LineEnd(paragraph, width);
            wrapped.append(paragraph.substr(0, end));
            paragraph.remove_prefix(end);
            if (paragraph.starts_with(' '))
                paragraph.remove_prefix(1); // the space that the line ends at
            if (!paragraph.empty())
                wrapped += '\n';
        } while (!paragraph.empty());
        if (newline == text.size())
            return wrapped;
        wrapped += '\n';
        text.remove_prefix(newline + 1);
    }
}

// Drawn as it stands: a file name may hold '@' or '&', which labels would take for symbols and shortcuts.
class PlainText : public Fl_Box {
public:
    PlainText(int x, int y, int width, int height, std::string text)
        : Fl_Box(x, y, width, height), m_text(std::move(text))
    {
    }

    /// The text broken into lines no wider than `widest`, and the size that these take.
    static std::string Layout(const std::string& text, int widest, int& width, int& height)
    {
        fl_font(FL_HELVETICA, kTextSize);
        std::string lines = Wrapped(text, widest);
        width = 0;
        height = 0;
        fl_measure(lines.c_str(), width, height, 0);
        return lines;
    }

protected:
    void draw() override
    {
        fl_font(FL_HELVETICA, kTextSize);
        fl_color(FL_FOREGROUND_COLOR);
        fl_draw(m_text.c_str(), x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE, nullptr, 0);
    }

private:
    std::string m_text;
};

// A warning is an amber triangle with a dark mark, as on a road sign; information and a question are a blue
// letter on white.
class Sign : public Fl_Box {
public:
    Sign(int x, int y, MessageKind kind) : Fl_Box(x, y, kSignSize, kSignSize), m_kind(kind) {}

protected:
    void draw() override
    {
        if (m_kind == MessageKind::Warning)
            DrawWarning();
        else
            DrawLetter(m_kind == MessageKind::Question ? "?" : "i");
    }

private:
    void DrawWarning() const
    {
        const int left = x() + 2, right = x() + w() - 2, top = y() + 3, bottom = y() + h() - 4;
        const int middle = x() + w() / 2;
        fl_color(kAmber);
        fl_polygon(left, bottom, middle, top, right, bottom);
        fl_color(kDarkMark);
        fl_line_style(FL_SOLID | FL_JOIN_ROUND, 2);
        fl_loop(left, bottom, middle, top, right, bottom);
        fl_line_style(0);
        fl_font(FL_HELVETICA_BOLD, kWarningMarkSize);
        fl_draw("!", x(), y() + h() / 4, w(), h() * 3 / 4 - 4, FL_ALIGN_CENTER, nullptr, 0);
    }

    void DrawLetter(const char* letter) const
    {
        fl_draw_box(FL_THIN_UP_BOX, x(), y(), w(), h(), FL_WHITE);
        fl_font(FL_TIMES_BOLD, kSignFontSize);
        fl_color(FL_BLUE);
        fl_draw(letter, x(), y(), w(), h(), FL_ALIGN_CENTER, nullptr, 0);
    }

    MessageKind m_kind;
};

struct Answer {
    Fl_Window* box;
    bool* yes;
    bool value;
};

void Close(Fl_Widget*, void* data)
{
    const auto* answer = static_cast<Answer*>(data);
    *answer->yes = answer->value;
    answer->box->hide();
}

} // namespace

bool ShowMessage(MessageKind kind, const std::string& title, const std::string& text)
{
    // No wider or higher than the screen, whatever the text: the answers stay within reach.
    const ScreenArea area = OwnersWorkArea();
    const int textLeft = 2 * kMargin + kSignSize;
    const int widest = std::clamp(area.width - textLeft - kMargin - kFrame, kLeastTextWidth, kWidestText);
    const int highest = area.height - 3 * kMargin - kButtonHeight - kTitleBar - kFrame;
    int textWidth = 0, textHeight = 0;
    const std::string lines = PlainText::Layout(text, widest, textWidth, textHeight);
    // A text too high scrolls, with its bar beside it, so that nothing of it is lost.
    const bool scrolls = textHeight > highest;
    const int shownHeight = scrolls ? highest : textHeight;
    const int barWidth = scrolls ? Fl::scrollbar_size() + kMargin / 2 : 0;
    const int width = std::max(kLeastWidth, textLeft + textWidth + barWidth + kMargin);
    const int bodyHeight = std::max(kSignSize, shownHeight);
    const int buttonTop = kMargin + bodyHeight + kMargin;
    const int textTop = kMargin + (bodyHeight - shownHeight) / 2;

    Fl_Window box(width, buttonTop + kButtonHeight + kMargin, title.c_str());
    const Sign sign(kMargin, kMargin, kind);
    std::unique_ptr<Fl_Scroll> scroll;
    if (scrolls) {
        scroll = std::make_unique<Fl_Scroll>(textLeft, textTop, width - textLeft - kMargin, shownHeight);
        scroll->type(Fl_Scroll::VERTICAL_ALWAYS);
        scroll->box(FL_NO_BOX);
    }
    PlainText message(textLeft, textTop, width - textLeft - kMargin - barWidth, textHeight, lines);
    if (scroll)
        scroll->end();

    // Right to left: the answer that Escape and the close box give, then the one that Return gives.
    bool yes = false;
    Answer no{&box, &yes, false};
    Answer accept{&box, &yes, true};
    const int right = width - kMargin - kButtonWidth;
    std::unique_ptr<Fl_Button> noButton;
    if (kind == MessageKind::Question)
        noButton = std::make_unique<Fl_Button>(right, buttonTop, kButtonWidth, kButtonHeight, "No");
    const int acceptLeft = noButton ? right - kMargin / 2 - kButtonWidth : right;
    Fl_Return_Button acceptButton(acceptLeft, buttonTop, kButtonWidth, kButtonHeight,
                                  kind == MessageKind::Question ? "Yes" : "OK");
    box.end();
    if (noButton)
        noButton->callback(Close, &no);
    acceptButton.callback(Close, &accept);
    box.callback(Close, kind == MessageKind::Question ? &no : &accept);

    Fl::pushed(nullptr); // a drag in progress would keep the events from the box
    RunModal(box);
    return yes;
}

void IgnoreBrokenPipes()
{
    std::signal(SIGPIPE, SIG_IGN);
}

void Warn(const std::string& text)
{
    // The terminal gets it too, for whoever started the viewer from one, or without a display.
    std::fprintf(stderr, "%s: %s\n", Text(texts::kCaption), text.c_str());
    if (std::getenv("DISPLAY") == nullptr)
        return;
    ShowMessage(MessageKind::Warning, Text(texts::kCaption), text);
}

void Warn(int textId)
{
    Warn(std::string(Text(textId)));
}

void Inform(const std::string& text)
{
    ShowMessage(MessageKind::Information, Text(texts::kCaption), text);
}

void WarnAndExit(int textId)
{
    WarnAndExit(std::string(Text(textId)));
}

void WarnAndExit(const std::string& text)
{
    Warn(text);
    std::exit(EXIT_FAILURE);
}

} // namespace tessaly::viewer
