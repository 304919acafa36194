#pragma once

#include "retouch/document/pic_doc.h"
#include "shared/plugin/plugin_list.h"

namespace tessaly {

/// Lets a picture plug-in work on a copy of the document's picture. What it has changed becomes an undo step
/// named after the entry.
Result RunPicturePlugIn(CPicDoc& doc, QWidget* window, const CPlugInEntry& entry);

} // namespace tessaly
