#pragma once

#include <QByteArrayView>

namespace tessaly {

/// The portable player, which heads every package. It is built into this library.
QByteArrayView PlayerProgram();

} // namespace tessaly
