#include "player/viewer/message_box.h"

#include "player/viewer/modal.h"
#include "player/viewer/texts.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tessaly::viewer {
namespace {

constexpr int kMargin = 16;
constexpr int kSignSize = 50;
constexpr int kSignFontSize = 34;
constexpr int kWidestText = 520;
constexpr int kLeastWidth = 300;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 30;
constexpr int kTextSize = 14;

// Drawn as it stands: a file name may hold '@' or '&', which labels would take for symbols and shortcuts.
class PlainText : public Fl_Box {
public:
    PlainText(int x, int y, int width, int height, std::string text)
        : Fl_Box(x, y, width, height), m_text(std::move(text))
    {
    }

    static void Measure(const std::string& text, int& width, int& height)
    {
        fl_font(FL_HELVETICA, kTextSize);
        width = kWidestText;
        height = 0;
        fl_measure(text.c_str(), width, height, 0);
    }

protected:
    void draw() override
    {
        fl_font(FL_HELVETICA, kTextSize);
        fl_color(FL_FOREGROUND_COLOR);
        fl_draw(m_text.c_str(), x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP, nullptr,
                0);
    }

private:
    std::string m_text;
};

const char* Sign(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Warning:
        return "!";
    case MessageKind::Information:
        return "i";
    case MessageKind::Question:
        return "?";
    }
    return "";
}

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
    int textWidth = 0, textHeight = 0;
    PlainText::Measure(text, textWidth, textHeight);
    const int textLeft = 2 * kMargin + kSignSize;
    const int width = std::max(kLeastWidth, textLeft + textWidth + kMargin);
    const int bodyHeight = std::max(kSignSize, textHeight);
    const int buttonTop = kMargin + bodyHeight + kMargin;

    Fl_Window box(width, buttonTop + kButtonHeight + kMargin, title.c_str());
    Fl_Box sign(kMargin, kMargin, kSignSize, kSignSize, Sign(kind));
    sign.box(FL_THIN_UP_BOX);
    sign.color(FL_WHITE);
    sign.labelfont(FL_TIMES_BOLD);
    sign.labelsize(kSignFontSize);
    sign.labelcolor(FL_BLUE);
    PlainText message(textLeft, kMargin + (bodyHeight - textHeight) / 2, width - textLeft - kMargin,
                      textHeight, text);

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
