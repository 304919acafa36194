#pragma once

#include <QString>

class QWidget;

namespace tessaly {

/// The "Record Sound" dialog, for an empty file made beforehand. True when a recording was saved in it;
/// otherwise the file is deleted.
bool RecordSound(const QString& path, QWidget* parent);

} // namespace tessaly
