#pragma once

#include <QByteArray>

#include <optional>

namespace tessaly::imaging {

/// A JPEG file turned clockwise by a multiple of 90 degrees from the way it is shown, without being encoded
/// anew. It keeps its metadata and is marked upright. Nothing for another format, for a damaged file, and
/// when a turn would bring a partial block of pixels to the left or top edge.
std::optional<QByteArray> TurnLosslessly(QByteArrayView file, int degrees);

} // namespace tessaly::imaging
