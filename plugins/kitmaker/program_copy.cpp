#include "plugins/kitmaker/program_copy.h"

#include <QFile>
#include <QSaveFile>

namespace tessaly {
namespace {

constexpr qint64 kChunk = qint64{1} << 20;

/// Runnable by everyone who may read it; the owner always may.
QFile::Permissions AsProgram(QFile::Permissions permissions)
{
    permissions |= QFile::ReadOwner | QFile::ExeOwner;
    if (permissions.testFlag(QFile::ReadGroup))
        permissions |= QFile::ExeGroup;
    if (permissions.testFlag(QFile::ReadOther))
        permissions |= QFile::ExeOther;
    return permissions;
}

/// A disk that fills up cuts a write short, and only the next one says why.
bool WriteAll(QIODevice& file, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const qint64 written = file.write(bytes.data(), bytes.size());
        if (written <= 0)
            return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

} // namespace

std::optional<QString> CopyAsProgram(const QString& source, const QString& target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return input.errorString();

    // A new file gets the mode that the user's umask leaves, a replaced one keeps its own; both become
    // runnable. Unbuffered, because commit() overlooks a failure to write the last buffer.
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return output.errorString();
    if (!output.setPermissions(AsProgram(output.permissions())))
        return output.errorString();
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(kChunk);
        if (chunk.isEmpty() && input.error() != QFile::NoError)
            return input.errorString();
        if (!WriteAll(output, chunk))
            return output.errorString();
    }
    if (!output.commit())
        return output.errorString();
    return std::nullopt;
}

} // namespace tessaly
