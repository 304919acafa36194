#pragma once

// What the wizard checks against the printer's paper. These show their own boxes, and none of them keeps the
// user from going on. Without a printer everything fits.

#include "printing/core/page_metrics.h"

#include <optional>

namespace tessaly {

enum class LayoutFit { MarginsChanged = -1, Fits = 0, DoesNotFit = 1 };

/// Every cell must have a centimetre each way; then the margins are checked.
LayoutFit CheckLayoutFits(PageGrid& grid, const std::optional<PageMetrics>& page);
/// Offers to widen the margins that the printer can't keep.
LayoutFit CheckMarginsFit(QMargins& margins, const std::optional<PageMetrics>& page);
/// Whether the template's sheet is the printer's paper.
bool CheckTemplateSheet(int index, const std::optional<PageMetrics>& page);

} // namespace tessaly
