#include "shared/database/stored_form.h"

#include "resources/strings/picture.h"
#include "shared/database/picture_storage.h"
#include "shared/picture/imaging_error.h"
#include "shared/support/shared_settings.h"

namespace tessaly {

bool EncodeAsBefore(const CPicture& stored, CPicture& edited, int bitsPerPixel)
{
    if (!stored.IsCompressedOrLinked())
        return PrepareForStorage({.storage = stored.Storage()}, edited);

    try {
        const imaging::FileInfo file = imaging::ReadFileInfo(stored.Data());
        if (!imaging::CanEncode(file.format))
            return edited.StoreCompressed(edited, PicStorage::Lossless);

        const imaging::Bitmap* pixels = edited.GetBitmap();
        if (!pixels)
            return false;
        edited.Attach(imaging::Encode(*pixels, {.format = file.format,
                                                .bitsPerPixel = bitsPerPixel,
                                                .factor = GetJPEGQGeneral(),
                                                .progressive = file.progressive,
                                                .interlaced = file.interlaced,
                                                .metadataSource = stored.Data()}),
                      stored.Storage());
        return true;
    } catch (const imaging::Failure& failure) {
        ReportImagingError(failure.GetStatus(), ids::ErrorCompressingImage);
        return false;
    }
}

} // namespace tessaly
