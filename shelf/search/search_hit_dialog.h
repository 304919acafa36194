#pragma once

#include <QString>

namespace tessaly {

enum class HitAnswer { Stop, FindNext, FindAll };

/// Stays above the album that shows the picture.
HitAnswer AskNextSearchHit(const QString& albumName, const QString& pictureName, bool isLast);

} // namespace tessaly
