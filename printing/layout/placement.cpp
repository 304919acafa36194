#include "printing/layout/placement.h"

#include "shared/geometry/edges.h"

#include <cmath>

namespace tessaly {
namespace {

/// Two opposite edges of a rectangle.
struct Span {
    double& start;
    double& end;

    double Length() const { return end - start; }
    void MoveTo(double position) const
    {
        end = position + Length();
        start = position;
    }
};

Span SpanOf(PageFractions& rect, Qt::Orientation direction)
{
    return direction == Qt::Horizontal ? Span{rect.left, rect.right} : Span{rect.top, rect.bottom};
}

Qt::Orientation DirectionOf(Measure measure)
{
    return measure == Measure::Left || measure == Measure::Width ? Qt::Horizontal : Qt::Vertical;
}

bool IsPosition(Measure measure)
{
    return measure == Measure::Left || measure == Measure::Top;
}

double PrintableTwips(const PageMetrics& page, Qt::Orientation direction)
{
    const QSize size = page.printable.size();
    return std::max(1, DotsToTwips(direction == Qt::Horizontal ? size.width() : size.height()));
}

void FollowDrag(Span span, Span dragged, int startMoved, int endMoved)
{
    if (startMoved != 0 && startMoved == endMoved)
        return span.MoveTo(dragged.start);
    if (startMoved != 0)
        span.start = dragged.start;
    if (endMoved != 0)
        span.end = dragged.end;
}

} // namespace

int GetMeasure(const PageFractions& rect, Measure measure, const PageMetrics& page)
{
    constexpr double kLongest = std::numeric_limits<qint16>::max();
    PageFractions copy = rect;
    const Span span = SpanOf(copy, DirectionOf(measure));
    const double fraction = IsPosition(measure) ? span.start : span.Length();
    return qRound(std::clamp(fraction * PrintableTwips(page, DirectionOf(measure)), -kLongest, kLongest));
}

PageFractions WithMeasure(PageFractions rect, Measure measure, int twips, const PageMetrics& page)
{
    const Span span = SpanOf(rect, DirectionOf(measure));
    const double fraction = twips / PrintableTwips(page, DirectionOf(measure));
    if (IsPosition(measure))
        span.MoveTo(fraction);
    else
        span.end = span.start + fraction;
    return rect;
}

PageFractions Centered(PageFractions rect, Qt::Orientation direction, const PageMetrics& page)
{
    PageFractions paperRect = ToPageFractions(page.paper, page.printable);
    const Span paper = SpanOf(paperRect, direction);
    const Span span = SpanOf(rect, direction);
    span.MoveTo((paper.start + paper.end - span.Length()) / 2);
    return rect;
}

PageFractions KeptOnPage(PageFractions rect)
{
    for (const Qt::Orientation direction : {Qt::Horizontal, Qt::Vertical}) {
        const Span span = SpanOf(rect, direction);
        if (0 <= span.start && span.start <= span.end && span.end <= 1)
            continue;
        // Unlike std::min, these give a number even when a file's extreme fractions have overflowed.
        const double length = std::fmin(std::abs(span.Length()), 1);
        span.start = std::fmin(std::fmax(span.start, 0), 1 - length);
        span.end = span.start + length;
    }
    return rect;
}

PageFractions AfterDrag(const PageFractions& before, const QRect& pixels, const QRect& page)
{
    const Edges from = Edges::Of(ToDeviceRect(before, page));
    const Edges to = Edges::Of(pixels);
    PageFractions dragged = ToPageFractions(pixels, page);
    PageFractions after = before;
    FollowDrag(SpanOf(after, Qt::Horizontal), SpanOf(dragged, Qt::Horizontal), to.left - from.left,
               to.right - from.right);
    FollowDrag(SpanOf(after, Qt::Vertical), SpanOf(dragged, Qt::Vertical), to.top - from.top,
               to.bottom - from.bottom);
    return after;
}

} // namespace tessaly
