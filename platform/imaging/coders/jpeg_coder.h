#pragma once

#include "platform/imaging/coders/coder.h"

namespace tessaly::imaging {

/// JPEG files. Cameras put Exif data in all of theirs, so one that has it is reported as a plain JPEG;
/// the Exif formats only ask for it to be written.
const Coder& JpegCoder();

/// Brings the Exif and XMP data in line with pixels that have been made upright. Throws Failure.
void MarkUpright(QByteArray& file, QSize size);

} // namespace tessaly::imaging
