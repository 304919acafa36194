#pragma once

#include "shared/support/progress_dialog.h"
#include "shelf/document/album_pictures.h"

namespace tessaly {

/// Shows work on `count` pictures in the dialog, whose Stop ends it.
inline PictureProgress ProgressIn(CDlgProgress& dialog, qsizetype count)
{
    dialog.SetRange(0, static_cast<int>(count));
    return [&dialog](qsizetype done) {
        dialog.SetPos(static_cast<int>(done));
        return !dialog.IsCancelled();
    };
}

} // namespace tessaly
