#pragma once

// The suite's drawings, which live in the resource library under resources/art.

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace tessaly {

/// Without a desktop environment Qt knows neither a theme nor where themes are kept. Called before the first
/// window, so that Qt's own dialogs and buttons take their icons from the theme too.
void SetUpIconTheme();

/// Our own icons/<name>.svg; else the icon of that name in the desktop's theme, or in Breeze.
QIcon Icon(const QString& name);

/// The drawing <name>.svg, such as "progress/still", fitted into the middle of `size` device-independent
/// pixels on a transparent ground; an invalid size means its own. Null when there is no such drawing.
/// May be called from any thread.
QImage ArtImage(const QString& name, QSize size = {}, qreal devicePixelRatio = 1);

/// The same for the main thread, cached.
QPixmap ArtPixmap(const QString& name, QSize size, qreal devicePixelRatio);

} // namespace tessaly
