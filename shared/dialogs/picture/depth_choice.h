#pragma once

#include "shared/picture/format_table.h"

class QComboBox;

namespace tessaly {

/// Lists the depths at which the type can be saved, each with its bits as data. It selects the first that
/// loses nothing of `bitsPerPixel`, else the deepest.
void FillDepthCombo(QComboBox& combo, const PicFormatEntry& type, int bitsPerPixel);

} // namespace tessaly
