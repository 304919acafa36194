#include "player/player/text_panel.h"

#include "player/viewer/texts.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Text_Display.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <numeric>

namespace tessaly::player {
namespace {

constexpr int kStartLines = 50;
constexpr int kSide = 15;
constexpr int kTop = 6;
constexpr int kFieldGap = 7;
constexpr int kBottom = 8;
constexpr int kBoxFrame = 6;
constexpr Fl_Fontsize kFontSize = 14;

// Read-only and never focused: the keys stay the player's, for turning pictures.
class ValueBox : public Fl_Text_Display {
public:
    using Fl_Text_Display::Fl_Text_Display;

protected:
    int handle(int event) override
    {
        if (event == FL_FOCUS || event == FL_KEYBOARD || event == FL_SHORTCUT)
            return 0;
        return Fl_Text_Display::handle(event);
    }
};

int LineHeight()
{
    fl_font(FL_HELVETICA, kFontSize);
    return fl_height();
}

} // namespace

std::vector<int> ValueLines(int fields, int height, int lineHeight, int labelHeight, int emptyBoxHeight)
{
    std::vector<int> lines(static_cast<std::size_t>(fields), kStartLines);
    const auto needed = [&] {
        const int boxes = std::accumulate(lines.begin(), lines.end(), 0) * lineHeight;
        return kTop + fields * (labelHeight + emptyBoxHeight + kFieldGap) - kFieldGap + boxes + kBottom;
    };
    for (int next = fields - 1; fields > 0 && needed() > height;) {
        if (std::ranges::all_of(lines, [](int n) { return n <= 1; }))
            break;
        if (lines[static_cast<std::size_t>(next)] > 1)
            --lines[static_cast<std::size_t>(next)];
        next = next == 0 ? fields - 1 : next - 1;
    }
    return lines;
}

TextPanel::TextPanel(const std::vector<std::string>& fieldNames, int x, int y, int width, int height)
    : Fl_Group(x, y, width, height)
{
    box(FL_FLAT_BOX);
    for (const std::string& name : fieldNames) {
        auto* label = new Fl_Box(x, y, width, 10);
        label->copy_label(viewer::AsWritten(name).c_str());
        label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
        label->labelsize(kFontSize);
        m_labels.push_back(label);
        Fl_Text_Display* value = new ValueBox(x, y, width, 10);
        m_buffers.push_back(std::make_unique<Fl_Text_Buffer>());
        value->buffer(m_buffers.back().get());
        value->wrap_mode(Fl_Text_Display::WRAP_AT_BOUNDS, 0);
        value->textsize(kFontSize);
        value->textfont(FL_HELVETICA);
        value->scrollbar_width(14);
        m_values.push_back(value);
    }
    end();
    LayOut();
}

TextPanel::~TextPanel()
{
    for (Fl_Text_Display* value : m_values)
        value->buffer(nullptr);
}

void TextPanel::SetValues(const std::vector<std::string>& values)
{
    for (std::size_t i = 0; i < m_buffers.size(); ++i)
        m_buffers[i]->text(i < values.size() ? values[i].c_str() : "");
}

void TextPanel::resize(int x, int y, int width, int height)
{
    // Not Fl_Group::resize: LayOut places the children itself.
    Fl_Widget::resize(x, y, width, height); // NOLINT(bugprone-parent-virtual-call)
    LayOut();
}

void TextPanel::LayOut()
{
    const int line = LineHeight();
    const int labelHeight = line + 2;
    const int emptyBox = 2 + kBoxFrame;
    const std::vector<int> lines =
        ValueLines(static_cast<int>(m_values.size()), h(), line, labelHeight, emptyBox);
    int top = y() + kTop;
    const int width = w() - 2 * kSide;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        m_labels[i]->resize(x() + kSide, top, width, labelHeight);
        top += labelHeight;
        const int boxHeight = emptyBox + lines[i] * line;
        m_values[i]->resize(x() + kSide, top, width, boxHeight);
        top += boxHeight + kFieldGap;
    }
    redraw();
}

void TextPanel::draw()
{
    fl_rectf(x(), y(), w(), h(), color());
    draw_children();
    // An etched edge on the left, where the panel meets the picture.
    fl_color(FL_DARK3);
    fl_yxline(x(), y(), y() + h() - 1);
    fl_color(FL_LIGHT3);
    fl_yxline(x() + 1, y(), y() + h() - 1);
}

} // namespace tessaly::player
