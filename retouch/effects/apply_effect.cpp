#include "retouch/effects/apply_effect.h"

#include "shared/picture/imaging_error.h"
#include "shared/picture/progress_end.h"

#include <QScopeGuard>

namespace tessaly {

bool ApplyEffect(CPicture& picture, const Effect& effect, const imaging::Progress& progress)
{
    const imaging::Bitmap* bitmap = picture.GetBitmap();
    if (!bitmap)
        return false;
    const auto end = qScopeGuard([&] { EndProgress(progress); });
    try {
        // From a copy: a progress function may repaint the picture, or even replace it.
        CPicture changed(effect(imaging::Bitmap(*bitmap), progress));
        picture.TakeFrom(changed);
        return true;
    } catch (const imaging::Failure& failure) {
        ReportImagingError(failure.GetStatus());
        return false;
    }
}

} // namespace tessaly
