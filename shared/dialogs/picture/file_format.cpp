#include "shared/dialogs/picture/file_format.h"

#include "platform/imaging/codec.h"
#include "shared/picture/format_table.h"

#include <QFileInfo>

namespace tessaly {

imaging::Format FormatOfFile(const QString& path)
{
    // Reading a pipe or a device could wait for ever.
    if (!QFileInfo(path).isFile())
        return imaging::Format::Unknown;
    try {
        return NormalizeFormatCode(imaging::ReadFileInfoAt(path).format);
    } catch (const imaging::Failure&) {
        return imaging::Format::Unknown;
    }
}

} // namespace tessaly
