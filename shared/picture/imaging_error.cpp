#include "shared/picture/imaging_error.h"

#include "resources/strings/general.h"
#include "resources/strings/picture.h"
#include "shared/support/messages.h"

namespace tessaly {
namespace {

void ReportStatus(imaging::Status status)
{
    using enum imaging::Status;
    switch (status) {
    case Ok:
    case Abandoned:
    case Stopped:
        return;
    case NoMemory:
    case MemoryTooLow:
        return ReportMessage(ids::OutOfMemory);
    case UnknownFormat:
        return ReportMessage(ids::UnknownImageFormat);
    case UnsupportedFormat:
    case UnsupportedDepth:
        return ReportMessage(ids::ImageFormatNotSupported);
    case FileNotFound:
        return ReportMessage(ids::FileCouldNotBeFound);
    case InvalidFileName:
        return ReportMessage(ids::InvalidFileName);
    default:
        return ReportMessageNumber(ids::ErrorCode, static_cast<int>(status));
    }
}

} // namespace

void ReportImagingError(imaging::Status status, StringId message, const QString& insert)
{
    ReportStatus(status);
    if (message != StringId::None)
        ReportMessageString(message, insert);
}

} // namespace tessaly
