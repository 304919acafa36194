#pragma once

// Small pictures for tests. Files are written by Qt, independently of our own coders, but for the tiled
// picture, which only our own coder writes.

#include "platform/imaging/bitmap.h"

#include <QColor>

#include <gtest/gtest.h>

namespace tessaly::testkit {

/// 24 bits of smooth colour and a little grain: as with a photo, JPEG is far smaller than any lossless form.
/// No turn or mirror of it looks the same, and each seed gives other colours.
imaging::Bitmap PhotoBitmap(QSize size, int seed = 0);

/// 24 bits, or 32 when the colour is not opaque.
imaging::Bitmap SolidBitmap(QSize size, QColor color);

QByteArray JpegBytes(const imaging::Bitmap& bitmap);
QByteArray PngBytes(const imaging::Bitmap& bitmap);

/// A PhotoBitmap in the format of the path's extension: jpg, png or bmp. Creates missing folders, and
/// answers `path`.
QString WritePhoto(const QString& path, QSize size = {64, 48}, int seed = 0);

/// A tiled picture of 512 x 512 pixels whose full size can't be read, though its smaller sizes can. Answers
/// `path`.
QString WriteTiledPictureDamagedAtFullSize(const QString& path);

/// No channel, alpha included, differs by more than `tolerance`.
testing::AssertionResult ColorsMatch(QColor actual, QColor expected, int tolerance = 0);
testing::AssertionResult PixelsMatch(const QImage& actual, const QImage& expected, int tolerance = 0);

} // namespace tessaly::testkit
