#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tessaly {

/// Lets the user page through the archive's first album. True when "Load Archive" was pressed, which is
/// offered only when the library could take the album. A file that can't be opened as an archive, or that
/// is the library at `libraryPath`, queues its message.
bool PreviewArchive(const QString& path, const QString& libraryPath, QWidget* parent = nullptr);

/// The dialog that opens archives, with its Preview button. It starts at `proposed`, else in the
/// media-libraries folder, and refuses the library at `libraryPath`.
std::optional<QString> ChooseArchiveFile(const QString& libraryPath, const QString& proposed = {},
                                         QWidget* parent = nullptr);

} // namespace tessaly
