#pragma once

// Whole files as blocks of memory. Both functions queue their message when they fail.

#include <QByteArray>
#include <QString>

#include <optional>

namespace tessaly {

std::optional<QByteArray> ReadFileToGlobal(const QString& path);

enum class CreateFile { No, Yes };

/// A failure leaves an existing file as it was. A symbolic link is written through.
bool WriteGlobalToFile(const QString& path, QByteArrayView block, CreateFile create = CreateFile::Yes);

} // namespace tessaly
