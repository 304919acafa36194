#pragma once

// Where the editor's commands put an object. Rectangles are fractions of the printable area.

#include "printing/core/page_metrics.h"
#include "shared/geometry/page_fractions.h"

namespace tessaly {

enum class Measure { Top, Left, Width, Height };

/// In twips, from the corner of the printable area.
int GetMeasure(const PageFractions& rect, Measure measure, const PageMetrics& page);
/// A position moves the object; a size moves its right or bottom edge.
PageFractions WithMeasure(PageFractions rect, Measure measure, int twips, const PageMetrics& page);

/// On the paper, whose middle need not be that of the printable area.
PageFractions Centered(PageFractions rect, Qt::Orientation direction, const PageMetrics& page);

/// Moved onto the page, and cut down where it is larger.
PageFractions KeptOnPage(PageFractions rect);

/// The rectangle that was dragged to `pixels` on a picture of the page. An edge or a size that stayed the
/// same in pixels stays exactly the same, so that dragging doesn't spoil a typed measure.
PageFractions AfterDrag(const PageFractions& before, const QRect& pixels, const QRect& page);

} // namespace tessaly
