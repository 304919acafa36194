#include "album/views/views.h"

#include "album/views/strip_geometry.h"

#include <QLayout>
#include <QScreen>

namespace tessaly {

CThumbView::CThumbView(CAlbumDoc& doc, QWidget* parent) : CAlbumBaseView(doc, ViewSize::Small, parent) {}

void CThumbView::ShrinkFrame(int top)
{
    constexpr int kBelowRow = 12;
    QWidget& frame = *window();
    if (frame.isMinimized())
        return;
    // A view that has only just been put into its window is neither shown nor laid out yet.
    if (!isWindow())
        show();
    if (frame.layout())
        frame.layout()->activate();

    const QSize titleAndBorders = frame.frameSize() - frame.size();
    const QSize aroundView = frame.frameSize() - size();
    const QRect workArea = frame.screen()->availableGeometry();
    const int height = Geometry().GetCellRect(0).y() + kSmallCellSize.height() + kBelowRow;
    const QRect strip = StripFrameRect(workArea, top, height, aroundView);
    frame.setWindowState(frame.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    frame.resize(strip.size() - titleAndBorders);
    frame.move(strip.topLeft());
    if (strip == workArea)
        frame.setWindowState(Qt::WindowMaximized);
}

CAlbumView::CAlbumView(CAlbumDoc& doc, QWidget* parent) : CAlbumBaseView(doc, ViewSize::Medium, parent) {}

CSingleView::CSingleView(CAlbumDoc& doc, QWidget* parent) : CAlbumBaseView(doc, ViewSize::Large, parent) {}

std::unique_ptr<CAlbumBaseView> CreateView(ViewSize size, CAlbumDoc& doc)
{
    if (size == ViewSize::Small)
        return std::make_unique<CThumbView>(doc);
    if (size == ViewSize::Medium)
        return std::make_unique<CAlbumView>(doc);
    return std::make_unique<CSingleView>(doc);
}

} // namespace tessaly
