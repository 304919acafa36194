#include "shared/picture/file_blocks.h"

#include "platform/base/atomic_file.h"
#include "platform/base/errors.h"
#include "resources/strings/picture.h"
#include "shared/support/file_names.h"
#include "shared/support/messages.h"

#include <QFileInfo>

namespace tessaly {

std::optional<QByteArray> ReadFileToGlobal(const QString& path)
{
    try {
        // Opening a pipe or a device could wait for ever.
        QFile file(path);
        if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            QByteArray block(file.size(), Qt::Uninitialized);
            if (file.read(block.data(), block.size()) == block.size())
                return block;
        }
        ReportMessageString(ids::ErrorReadingImage, ShownPath(path));
    } catch (const std::bad_alloc& exception) {
        ReportException(exception, ids::ErrorReadingImage, path);
    }
    return std::nullopt;
}

bool WriteGlobalToFile(const QString& path, QByteArrayView block, CreateFile create)
{
    if (create == CreateFile::No && !QFileInfo::exists(path)) {
        ReportMessageString(ids::ErrorWritingImage, ShownPath(path));
        return false;
    }
    try {
        WriteFileAtomically(path, block);
        return true;
    } catch (const Error& error) {
        ReportException(error, ids::ErrorWritingImage, path);
        return false;
    }
}

} // namespace tessaly
