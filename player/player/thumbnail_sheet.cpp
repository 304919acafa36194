#include "player/player/thumbnail_sheet.h"

#include "player/viewer/jpeg_decoder.h"

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace tessaly::player {
namespace {

constexpr long kLeastCacheBytes = 1'048'576;
constexpr int kMemoryShare = 10;
constexpr Fl_Color kLightShadow = 0x7f7f7f00;
constexpr Fl_Color kDarkShadow = 0x5f5f5f00;
constexpr Fl_Color kSelection = FL_RED;
constexpr int kFrameWidth = 2;

// A package without thumbnails may hold any box at all: it then needs no cache.
std::size_t CacheEntries(int box)
{
    if (box <= 0)
        return 0;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const long memory = pages > 0 && pageSize > 0 ? pages / kMemoryShare * pageSize : 0;
    const long budget = std::max(memory, kLeastCacheBytes);
    const double thumbnailBytes = double(box) * box * 3;
    return static_cast<std::size_t>(std::max(1.0, std::floor(double(budget) / thumbnailBytes)));
}

} // namespace

ThumbnailSheet::ThumbnailSheet(const PackageReader& package, int x, int y, int width, int height)
    : Fl_Widget(x, y, width, height), m_package(package)
{
    box(FL_FLAT_BOX);
    color(FL_BACKGROUND_COLOR);
    m_cache.resize(std::min(CacheEntries(package.Header().thumbnailBox), package.Entries().size()));
}

ThumbnailSheet::~ThumbnailSheet() = default;

SheetGrid ThumbnailSheet::Grid() const
{
    return LayOutSheet(m_package.Header().thumbnailBox, x(), y(), w(), h());
}

void ThumbnailSheet::SetCurrent(int index)
{
    m_current = index;
    redraw();
}

Fl_RGB_Image* ThumbnailSheet::Thumbnail(int index)
{
    if (++m_uses == 0) { // the stamps went round: start afresh
        for (Cached& entry : m_cache)
            entry = Cached{};
        m_uses = 1;
    }
    auto found = std::ranges::find(m_cache, index, &Cached::index);
    if (found == m_cache.end()) {
        found = std::ranges::min_element(m_cache, {}, &Cached::stamp);
        *found = Cached{};
        const auto bytes = m_package.Read(m_package.Entries()[static_cast<std::size_t>(index)].thumbnail);
        if (!bytes)
            return nullptr;
        auto image = viewer::DecodeJpeg({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
        if (!image)
            return nullptr;
        found->index = index;
        found->image = std::move(*image);
        found->drawn = std::make_unique<Fl_RGB_Image>(found->image.rgb.data(), found->image.width,
                                                      found->image.height, 3);
    }
    found->stamp = m_uses;
    return found->drawn.get();
}

void ThumbnailSheet::DrawCell(const SheetGrid& grid, int index, int cellX, int cellY)
{
    const int side = grid.box;
    fl_color(kLightShadow);
    fl_xyline(cellX - 4, cellY - 4, cellX + side);
    fl_yxline(cellX - 4, cellY - 4, cellY + side);
    fl_color(kDarkShadow);
    fl_xyline(cellX - 3, cellY - 3, cellX + side);
    fl_yxline(cellX - 3, cellY - 3, cellY + side);
    if (index == m_current) {
        fl_color(kSelection);
        fl_line_style(FL_SOLID, kFrameWidth);
        fl_rect(cellX - kFrameWidth, cellY - kFrameWidth, side + 2 * kFrameWidth, side + 2 * kFrameWidth);
        fl_line_style(0);
    }
    if (Fl_RGB_Image* thumbnail = Thumbnail(index)) {
        const int drawnW = std::min(thumbnail->w(), side);
        const int drawnH = std::min(thumbnail->h(), side);
        thumbnail->draw(cellX + (side - drawnW) / 2, cellY + (side - drawnH) / 2, drawnW, drawnH);
    }
}

void ThumbnailSheet::draw()
{
    fl_push_clip(x(), y(), w(), h());
    fl_rectf(x(), y(), w(), h(), color());
    const SheetGrid grid = Grid();
    const int count = static_cast<int>(m_package.Entries().size());
    if (!grid.IsEmpty() && !m_cache.empty()) {
        const int start = grid.PageStart(m_current);
        for (int cell = 0; cell < grid.PerPage() && start + cell < count; ++cell) {
            const int cellX = grid.originX + (cell % grid.columns) * grid.Pitch();
            const int cellY = grid.originY + (cell / grid.columns) * grid.Pitch();
            DrawCell(grid, start + cell, cellX, cellY);
        }
    }
    fl_pop_clip();
}

int ThumbnailSheet::handle(int event)
{
    if (event != FL_PUSH || Fl::event_button() != FL_LEFT_MOUSE)
        return Fl_Widget::handle(event);
    const auto hit = HitTest(Grid(), m_current, static_cast<int>(m_package.Entries().size()), Fl::event_x(),
                             Fl::event_y());
    if (hit && *hit != m_current && onSelect)
        onSelect(*hit);
    if (hit && Fl::event_clicks() > 0 && onDoubleClick)
        onDoubleClick();
    return 1;
}

} // namespace tessaly::player
