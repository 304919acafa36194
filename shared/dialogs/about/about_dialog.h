#pragma once

class QWidget;

namespace tessaly {

/// The About box, with the running program's icon, name and version.
void ShowAbout(QWidget* parent = nullptr);

} // namespace tessaly
