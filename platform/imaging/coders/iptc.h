#pragma once

// Captions, keywords and copyright notices, which JPEG files keep among a list of image resources.

#include <QByteArray>

namespace tessaly::imaging::iptc {

/// The resources that describe the photograph. The others (thumbnails, paths, guides) belong to its old
/// pixels. A damaged list gives what stands before the damage.
QByteArray ForNewPixels(QByteArrayView resources);

} // namespace tessaly::imaging::iptc
