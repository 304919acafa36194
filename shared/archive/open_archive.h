#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace tessaly {

/// Lets the user page through the archive's first album. True when "Load Archive" was pressed. A file that
/// can't be opened as an archive queues its message.
bool PreviewArchive(const QString& path, QWidget* parent = nullptr);

/// The dialog that opens archives, with its Preview button. It starts at `proposed`, else in the
/// media-libraries folder.
std::optional<QString> ChooseArchiveFile(const QString& proposed = {}, QWidget* parent = nullptr);

} // namespace tessaly
