#include "player/viewer/picture_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/fl_draw.H>

namespace tessaly::viewer {
namespace {

constexpr Fl_Fontsize kCaptionSize = 15;
constexpr int kCaptionSpacing = 4;

} // namespace

PictureView::PictureView(int x, int y, int width, int height) : Fl_Widget(x, y, width, height)
{
    box(FL_FLAT_BOX);
    color(FL_BLACK);
}

PictureView::~PictureView() = default;

void PictureView::SetPicture(Image picture)
{
    m_picture = std::move(picture);
    m_cache.reset();
    redraw();
}

void PictureView::SetCaptions(std::vector<std::string> lines, int reservedLines)
{
    m_captions = std::move(lines);
    m_reservedLines = reservedLines;
    redraw();
}

int PictureView::CaptionLineHeight() const
{
    fl_font(FL_HELVETICA, kCaptionSize);
    return fl_height() + kCaptionSpacing;
}

FitBox PictureView::PictureBox() const
{
    const int room = h() - m_reservedLines * CaptionLineHeight();
    return FitInto(m_picture.width, m_picture.height, x(), y(), w(), std::max(0, room));
}

void PictureView::UpdateCache(const FitBox& box)
{
    if (m_cache && m_cache->w() == box.width && m_cache->h() == box.height)
        return;
    m_scaled = Shrink(m_picture, box.width, box.height);
    m_cache = std::make_unique<Fl_RGB_Image>(m_scaled.rgb.data(), m_scaled.width, m_scaled.height, 3);
}

void PictureView::draw()
{
    fl_push_clip(x(), y(), w(), h());
    fl_rectf(x(), y(), w(), h(), FL_BLACK);
    if (!m_picture.IsEmpty()) {
        const FitBox box = PictureBox();
        if (box.width > 0 && box.height > 0) {
            UpdateCache(box);
            m_cache->draw(box.x, box.y);
        }
        DrawCaptions(box);
    }
    fl_pop_clip();
}

void PictureView::DrawCaptions(const FitBox& box)
{
    fl_font(FL_HELVETICA, kCaptionSize);
    fl_color(FL_WHITE);
    const int line = CaptionLineHeight();
    int top = box.y + box.height + kCaptionSpacing / 2;
    for (const std::string& caption : m_captions) {
        if (!caption.empty())
            fl_draw(caption.c_str(), x(), top, w(), line, FL_ALIGN_CENTER | FL_ALIGN_TOP | FL_ALIGN_CLIP,
                    nullptr, 0); // as written: an '@' is no symbol
        top += line;
    }
}

int PictureView::handle(int event)
{
    // Clicks go to the window, which decides what they mean (leaving full screen, for one).
    if (event == FL_PUSH && parent())
        do_callback();
    return Fl_Widget::handle(event);
}

} // namespace tessaly::viewer
