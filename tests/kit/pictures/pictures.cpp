#include "tests/kit/pictures/pictures.h"

#include "platform/imaging/codec.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <random>

namespace tessaly::testkit {

using imaging::Bitmap;

namespace {

constexpr int kJpegQuality = 90;

int QualityFor(const QString& format)
{
    return format.startsWith("jp", Qt::CaseInsensitive) ? kJpegQuality : -1;
}

QByteArray Encoded(const Bitmap& bitmap, const char* format)
{
    QBuffer file;
    EXPECT_TRUE(bitmap.Image().save(&file, format, QualityFor(format)));
    return file.data();
}

int Distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

} // namespace

Bitmap PhotoBitmap(QSize size, int seed)
{
    constexpr int kGrain = 7;
    std::minstd_rand random(static_cast<unsigned>(seed) + 1);
    Bitmap bitmap(size, 24);
    for (int y = 0; y < size.height(); ++y) {
        std::uint8_t* sample = bitmap.MutableRow(y);
        const double down = static_cast<double>(y) / size.height();
        for (int x = 0; x < size.width(); ++x) {
            const double across = static_cast<double>(x) / size.width();
            for (const double level : {across, down, 0.5 + 0.5 * std::sin(seed + 3 * across * down)})
                *sample++ = static_cast<std::uint8_t>(30 + 190 * level + static_cast<int>(random() % kGrain));
        }
    }
    return bitmap;
}

Bitmap SolidBitmap(QSize size, QColor color)
{
    QImage image(size, color.alpha() == 255 ? QImage::Format_RGB888 : QImage::Format_ARGB32);
    image.fill(color);
    return Bitmap::FromImage(image);
}

QByteArray JpegBytes(const Bitmap& bitmap)
{
    return Encoded(bitmap, "jpg");
}

QByteArray PngBytes(const Bitmap& bitmap)
{
    return Encoded(bitmap, "png");
}

QString WritePhoto(const QString& path, QSize size, int seed)
{
    const QFileInfo file(path);
    file.dir().mkpath(".");
    EXPECT_TRUE(PhotoBitmap(size, seed).Image().save(path, nullptr, QualityFor(file.suffix())))
        << path.toStdString();
    return path;
}

QString WriteTiledPictureDamagedAtFullSize(const QString& path)
{
    // The smaller sizes come first, and the full size takes more than half of the file.
    QByteArray file = imaging::Encode(PhotoBitmap({512, 512}), {.format = imaging::Format::FlashPixJpeg});
    const qsizetype tile = file.indexOf("\xFF\xD8\xFF", file.size() / 2);
    file.replace(tile + 2, 64, QByteArray(64, '\x5A'));
    QFile written(path);
    EXPECT_TRUE(written.open(QFile::WriteOnly) && written.write(file) == file.size()) << path.toStdString();
    return path;
}

testing::AssertionResult ColorsMatch(QColor actual, QColor expected, int tolerance)
{
    if (Distance(actual.rgba(), expected.rgba()) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.name(QColor::HexArgb).toStdString() << " instead of "
                                       << expected.name(QColor::HexArgb).toStdString();
}

testing::AssertionResult PixelsMatch(const QImage& actual, const QImage& expected, int tolerance)
{
    if (actual.size() != expected.size())
        return testing::AssertionFailure() << actual.width() << " x " << actual.height() << " instead of "
                                           << expected.width() << " x " << expected.height();
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (auto match = ColorsMatch(actual.pixelColor(x, y), expected.pixelColor(x, y), tolerance);
                !match)
                return match << " at " << x << ", " << y;
        }
    }
    return testing::AssertionSuccess();
}

} // namespace tessaly::testkit
