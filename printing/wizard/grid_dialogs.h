#pragma once

#include "printing/core/page_metrics.h"

#include <optional>

class QWidget;

namespace tessaly {

/// The "Page Layout" and "Page Margins" dialogs. Each answers nothing when it is cancelled.
std::optional<PageGrid> AskPageGrid(const PageGrid& grid, QWidget* parent);
std::optional<QMargins> AskPageMargins(const QMargins& margins, QWidget* parent);

} // namespace tessaly
