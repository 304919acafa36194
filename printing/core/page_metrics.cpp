#include "printing/core/page_metrics.h"

#include "shared/support/geometry.h"
#include "shared/support/measurements.h"

namespace tessaly {
namespace {

struct Span {
    int start;
    int length;
};

Span Share(int extent, int gap, int index, int count)
{
    const int start = MulDiv(extent + gap, index, count);
    return {start, MulDiv(extent + gap, index + 1, count) - gap - start};
}

} // namespace

int TwipsToDots(int twips)
{
    return MulDiv(twips, kDotsPerInch, kTwipsPerInch);
}

int DotsToTwips(int dots)
{
    return MulDiv(dots, kTwipsPerInch, kDotsPerInch);
}

QSize PageMetrics::PaperInTwips() const
{
    return {DotsToTwips(paper.width()), DotsToTwips(paper.height())};
}

QMargins PageMetrics::UnprintableInTwips() const
{
    return {DotsToTwips(printable.left() - paper.left()), DotsToTwips(printable.top() - paper.top()),
            DotsToTwips(paper.right() - printable.right()), DotsToTwips(paper.bottom() - printable.bottom())};
}

QRect PageGrid::Cell(const QRect& area, int index) const
{
    const Span x = Share(area.width(), TwipsToDots(spacing.width()), index % across, across);
    const Span y = Share(area.height(), TwipsToDots(spacing.height()), index / across, down);
    return {area.x() + x.start, area.y() + y.start, x.length, y.length};
}

} // namespace tessaly
