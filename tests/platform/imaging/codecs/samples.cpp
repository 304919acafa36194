#include "tests/platform/imaging/codecs/samples.h"

#include "platform/imaging/depth.h"

#include <cmath>

namespace tessaly::imaging {

QByteArray Shell(const QString& command, const QByteArray& input)
{
    // ImageMagick's threads spin while they wait for one another, which takes minutes on a busy machine.
    const QString prelude = "set -e -o pipefail; export OMP_NUM_THREADS=1 MAGICK_THREAD_LIMIT=1; file=$1; "
                            "photo() { convert rose: -crop 69x45+0+0 +repage \"$@\"; }; ";
    return testkit::Run("bash", {"-c", prelude + command, "bash", testkit::HomePath("scratch")}, input);
}

Bitmap SampleBitmap(int bitsPerPixel)
{
    static const QImage photo = QImage::fromData(Shell("photo ppm:-"));
    if (bitsPerPixel < 32)
        return ConvertDepth(Bitmap::FromImage(photo), bitsPerPixel);
    QImage translucent = photo;
    translucent.setAlphaChannel(photo.mirrored());
    return Bitmap::FromImage(translucent);
}

QImage ReadIndependently(const QByteArray& file)
{
    return QImage::fromData(Shell("convert '-[0]' -auto-orient -colorspace sRGB -strip png32:-", file));
}

QImage Appearance(const Bitmap& bitmap)
{
    QImage image = bitmap.Image();
    if (bitmap.transparentColor && bitmap.transparentColor->index) {
        image.setColor(*bitmap.transparentColor->index, 0);
        return image;
    }
    image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == bitmap.TransparentRgb())
                image.setPixel(x, y, 0);
        }
    }
    return image;
}

double Difference(const QImage& first, const QImage& second)
{
    if (first.isNull() || first.size() != second.size())
        return std::numeric_limits<double>::infinity();
    const QImage a = first.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = second.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double sum = 0;
    for (qsizetype i = 0; i < a.sizeInBytes(); ++i)
        sum += std::pow(a.bits()[i] - b.bits()[i], 2);
    return std::sqrt(sum / a.sizeInBytes());
}

Status StatusOf(const std::function<void()>& work)
{
    try {
        work();
        return Status::Ok;
    } catch (const Failure& failure) {
        return failure.GetStatus();
    }
}

} // namespace tessaly::imaging
