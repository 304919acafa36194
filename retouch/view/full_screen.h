#pragma once

#include "shared/picture/picture.h"

class QWidget;

namespace tessaly {

/// Shows the decoded picture alone on the owner's screen, reduced if need be, until any key or button is
/// pressed. The window keeps its own share of the picture, and deletes itself.
void ShowFullScreen(const CPicture& picture, QWidget& owner);

} // namespace tessaly
