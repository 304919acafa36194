#pragma once

// The white pages of Photo Album, Binder and Book, framed with pieces of a picture of the open volume.

#include "shared/appearance/appearance.h"

#include <QRect>

class QPainter;

namespace tessaly {

/// One right-hand page, with the spine along its left edge.
void DrawFramedPage(QPainter& painter, const Appearance& appearance, const QRect& client);

/// Two pages that meet at x = `spine`.
void DrawFacingPages(QPainter& painter, const Appearance& appearance, const QRect& client, int spine);

} // namespace tessaly
