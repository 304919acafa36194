#pragma once

#include "shared/database/pictures.h"

class QWidget;

namespace tessaly {

/// Asks whether to delete an album, and what is to become of its pictures. Nothing for No.
std::optional<Disposal> AskDeleteAlbum(const QString& albumName, QWidget* parent);

} // namespace tessaly
