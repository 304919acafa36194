#pragma once

#include <QStringList>

#include <optional>

class QWidget;

namespace tessaly {

enum class RemoveButton { Hidden, Shown };

/// The "Select Database" dialog: one of `recent`, whose first entry is the database in use, or any other
/// file. "Remove from list" takes entries out of `recent`, also when the dialog is then cancelled.
std::optional<QString> DoSelectDatabaseDialog(QStringList& recent, RemoveButton remove, QWidget* parent);

} // namespace tessaly
