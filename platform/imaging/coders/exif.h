#pragma once

// Exif data, from its TIFF header on. Damage in it is no reason to refuse a photograph, so nothing here
// fails.

#include <QByteArray>
#include <QSize>

namespace tessaly::imaging::exif {

inline constexpr int kUpright = 1;

/// kUpright when the data does not tell.
int Orientation(QByteArrayView data);

/// The data for upright pixels of a new size. The thumbnail, which shows the old pixels, is erased; all else
/// stays where it is, since makers' notes hold offsets that nobody else can find.
QByteArray ForNewPixels(QByteArrayView data, QSize size);

/// The fields that Exif requires of a JPEG file.
QByteArray Minimal(QSize size);

} // namespace tessaly::imaging::exif
