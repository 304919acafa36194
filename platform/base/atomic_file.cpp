#include "platform/base/atomic_file.h"

#include "platform/base/errors.h"

#include <QSaveFile>

namespace tessaly {

void WriteFileAtomically(const QString& path, QByteArrayView contents)
{
    QSaveFile file(path);
    // Flushing first matters: commit() overlooks a failure to write the last buffer.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(contents.data(), contents.size()) == contents.size() && file.flush() &&
                         file.commit();
    if (!written)
        throw Error(file.errorString());
}

} // namespace tessaly
