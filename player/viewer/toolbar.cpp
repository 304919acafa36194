#include "player/viewer/toolbar.h"

#include "player/viewer/texts.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <memory>

namespace tessaly::viewer {
namespace {

constexpr int kButtonSize = 32;
constexpr int kIconSize = 18;
constexpr double kIconGrid = 18.0; // the units of the grid that the icons are drawn on
constexpr int kGap = 2;
constexpr int kSeparatorWidth = 12;
constexpr Fl_Color kIconColour = 0x39404a00;
constexpr Fl_Color kDisabledColour = 0xa8adb300;
constexpr Fl_Color kBarTop = 0xf7f8f900;
constexpr Fl_Color kBarBottom = 0xe4e6e900;

void RunAction(Fl_Widget*, void* data)
{
    (*static_cast<std::function<void()>*>(data))();
}

void Triangle(double x0, double y0, double x1, double y1, double x2, double y2)
{
    fl_polygon(int(x0), int(y0), int(x1), int(y1), int(x2), int(y2));
}

} // namespace

// A table with a drawing for each icon, which reads best whole.
void DrawIcon(Icon icon, int x, int y, int s) // NOLINT(readability-function-size)
{
    const double u = s / kIconGrid;
    auto X = [&](double v) { return static_cast<int>(std::lround(x + v * u)); };
    auto Y = [&](double v) { return static_cast<int>(std::lround(y + v * u)); };
    fl_line_style(FL_SOLID | FL_CAP_ROUND | FL_JOIN_ROUND, std::max(1, int(1.8 * u)));
    switch (icon) {
    case Icon::Play:
        Triangle(X(4), Y(2), X(4), Y(16), X(15), Y(9));
        break;
    case Icon::Stop:
        fl_rectf(X(4), Y(4), X(14) - X(4), Y(14) - Y(4));
        break;
    case Icon::First:
        fl_rectf(X(3), Y(3), X(5) - X(3), Y(15) - Y(3));
        Triangle(X(15), Y(3), X(15), Y(15), X(6), Y(9));
        break;
    case Icon::Previous:
        Triangle(X(13), Y(3), X(13), Y(15), X(4), Y(9));
        break;
    case Icon::Next:
        Triangle(X(5), Y(3), X(5), Y(15), X(14), Y(9));
        break;
    case Icon::Last:
        Triangle(X(3), Y(3), X(3), Y(15), X(12), Y(9));
        fl_rectf(X(13), Y(3), X(15) - X(13), Y(15) - Y(3));
        break;
    case Icon::Save:
        fl_line(X(9), Y(2), X(9), Y(11));
        fl_line(X(5), Y(7), X(9), Y(11), X(13), Y(7));
        fl_line(X(3), Y(12), X(3), Y(15), X(15), Y(15));
        fl_line(X(15), Y(15), X(15), Y(12));
        break;
    case Icon::Music:
        fl_pie(X(2), Y(11), X(8) - X(2), Y(16) - Y(11), 0.0, 360.0);
        fl_pie(X(10), Y(9), X(16) - X(10), Y(14) - Y(9), 0.0, 360.0);
        fl_line(X(7.5), Y(13), X(7.5), Y(3), X(15.5), Y(1.5));
        fl_line(X(15.5), Y(1.5), X(15.5), Y(11));
        break;
    case Icon::Sound:
        fl_polygon(X(2), Y(7), X(6), Y(7), X(10), Y(3), X(10), Y(15));
        fl_polygon(X(2), Y(7), X(10), Y(15), X(6), Y(11), X(2), Y(11));
        fl_arc(X(7), Y(5), int(8 * u), int(8 * u), -45.0, 45.0);
        fl_arc(X(6), Y(2), int(12 * u), int(14 * u), -45.0, 45.0);
        break;
    case Icon::FullScreen:
        fl_line(X(2), Y(6), X(2), Y(2), X(6), Y(2));
        fl_line(X(12), Y(2), X(16), Y(2), X(16), Y(6));
        fl_line(X(16), Y(12), X(16), Y(16), X(12), Y(16));
        fl_line(X(6), Y(16), X(2), Y(16), X(2), Y(12));
        break;
    case Icon::Options:
        for (int row = 0; row < 3; ++row) {
            const double ly = 4 + row * 5;
            fl_line(X(2), Y(ly), X(16), Y(ly));
            const double knob = row == 1 ? 11 : 6;
            fl_pie(X(knob - 2), Y(ly - 2), int(4 * u), int(4 * u), 0.0, 360.0);
        }
        break;
    case Icon::About:
        fl_arc(X(1.5), Y(1.5), int(15 * u), int(15 * u), 0.0, 360.0);
        fl_pie(X(8), Y(4), int(2.2 * u), int(2.2 * u), 0.0, 360.0);
        fl_line(X(9), Y(8), X(9), Y(13.5));
        break;
    case Icon::Print:
        fl_rect(X(5), Y(2), X(13) - X(5), Y(6) - Y(2));
        fl_rect(X(2), Y(6), X(16) - X(2), Y(13) - Y(6));
        fl_rectf(X(5), Y(11), X(13) - X(5), Y(16) - Y(11));
        break;
    case Icon::GoTo:
        fl_line(X(2), Y(9), X(14), Y(9));
        fl_line(X(10), Y(5), X(14), Y(9), X(10), Y(13));
        fl_line(X(16), Y(3), X(16), Y(15));
        break;
    case Icon::Text:
        for (int row = 0; row < 4; ++row)
            fl_line(X(2), Y(3 + row * 4), X(row == 3 ? 10 : 16), Y(3 + row * 4));
        break;
    case Icon::Thumbnails:
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 2; ++column)
                fl_rectf(X(2 + column * 8), Y(2 + row * 8), int(6 * u), int(6 * u));
        break;
    case Icon::Link:
        fl_arc(X(1.5), Y(1.5), int(15 * u), int(15 * u), 0.0, 360.0);
        fl_line(X(1.5), Y(9), X(16.5), Y(9));
        fl_arc(X(5), Y(1.5), int(8 * u), int(15 * u), 0.0, 360.0);
        break;
    }
    fl_line_style(0);
}

ToolButton::ToolButton(int x, int y, int size, Icon icon, bool toggle)
    : Fl_Button(x, y, size, size), m_icon(icon)
{
    type(toggle ? FL_TOGGLE_BUTTON : FL_NORMAL_BUTTON);
    box(FL_FLAT_BOX);
    down_box(FL_DOWN_BOX);
    visible_focus(0);
    clear_visible_focus();
}

void ToolButton::SetTooltip(const std::string& text)
{
    m_tooltip = AsWritten(text); // a link's text may hold an '@'
    tooltip(m_tooltip.c_str());
}

void ToolButton::draw()
{
    const bool pressed = value() != 0;
    if (pressed)
        draw_box(FL_DOWN_BOX, 0xd3d7dc00);
    else if (m_hovered && active_r())
        draw_box(FL_UP_BOX, 0xf2f4f600);
    else
        draw_box(FL_NO_BOX, color());
    fl_color(active_r() ? kIconColour : kDisabledColour);
    DrawIcon(m_icon, x() + (w() - kIconSize) / 2, y() + (h() - kIconSize) / 2, kIconSize);
}

int ToolButton::handle(int event)
{
    if (event == FL_ENTER || event == FL_LEAVE) {
        m_hovered = event == FL_ENTER;
        // The button has no background of its own: the bar's gradient must show through again.
        if (parent())
            parent()->redraw();
    }
    return Fl_Button::handle(event);
}

Toolbar::Toolbar(int x, int y, int width) : Fl_Group(x, y, width, kHeight), m_next(x + 6)
{
    box(FL_FLAT_BOX);
    color(kBarBottom);
    end();
    resizable(nullptr); // a wider window gives the bar room at its end, not between its buttons
}

ToolButton* Toolbar::Add(Icon icon, const std::string& tooltip, std::function<void()> action, bool toggle)
{
    auto* button = new ToolButton(m_next, y() + (h() - kButtonSize) / 2, kButtonSize, icon, toggle);
    button->SetTooltip(tooltip);
    m_actions.push_back(std::make_unique<std::function<void()>>(std::move(action)));
    button->callback(RunAction, m_actions.back().get());
    add(button);
    m_next += kButtonSize + kGap;
    return button;
}

void Toolbar::AddSeparator()
{
    m_next += kSeparatorWidth;
}

Fl_Box* Toolbar::AddStatus(int width)
{
    auto* status = new Fl_Box(m_next + kSeparatorWidth, y(), width, h());
    status->box(FL_NO_BOX);
    status->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
    status->labelsize(14);
    status->labelcolor(kIconColour);
    add(status);
    m_next += kSeparatorWidth + width;
    return status;
}

void Toolbar::draw()
{
    // A soft gradient and a hairline at the bottom, as the suite's own bars have.
    for (int row = 0; row < h(); ++row) {
        fl_color(fl_color_average(kBarBottom, kBarTop, float(row) / float(h())));
        fl_xyline(x(), y() + row, x() + w() - 1);
    }
    fl_color(0xc4c8cd00);
    fl_xyline(x(), y() + h() - 1, x() + w() - 1);
    draw_children();
}

} // namespace tessaly::viewer
