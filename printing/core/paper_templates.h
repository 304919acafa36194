#pragma once

// The sheets of pre-cut photo paper. An index is below kPaperTemplateCount; lengths are in twips.

#include "printing/core/page_metrics.h"

#include <QStringList>

namespace tessaly {

inline constexpr int kPaperTemplateCount = 12;

/// The product code, the number of pictures, their size and the paper's size.
QStringList TemplateDescription(int index);

/// The adjustment moves the whole grid right and down.
PageGrid TemplateGrid(int index, QPoint adjustment);
QSize TemplateSheetSize(int index);

} // namespace tessaly
