#include "retouch/effects/pixels/red_eye.h"

#include "platform/imaging/pixels/rows.h"
#include "platform/imaging/transform.h"

#include <array>
#include <cmath>

namespace tessaly::imaging {
namespace {

int NearestIndex(const Palette& palette, QRgb color)
{
    const auto distance = [color](QRgb entry) {
        return std::hypot(qRed(entry) - qRed(color), qGreen(entry) - qGreen(color),
                          qBlue(entry) - qBlue(color));
    };
    return static_cast<int>(std::ranges::min_element(palette, {}, distance) - palette.begin());
}

void SetPixel(Bitmap& bitmap, QPoint point, QRgb color)
{
    std::uint8_t* row = bitmap.MutableRow(point.y());
    const int x = point.x();
    switch (bitmap.BitsPerPixel()) {
    case 1: {
        const int bit = 0x80 >> (x % 8);
        row[x / 8] = NearestIndex(bitmap.GetPalette(), color) ? row[x / 8] | bit : row[x / 8] & ~bit;
        break;
    }
    case 16:
        reinterpret_cast<std::uint16_t*>(row)[x] =
            (qRed(color) >> 3) << 10 | (qGreen(color) >> 3) << 5 | qBlue(color) >> 3;
        break;
    case 24:
        reinterpret_cast<Rgb*>(row)[x] = ToRgb(color);
        break;
    case 32:
        reinterpret_cast<QRgb*>(row)[x] = color;
        break;
    default:
        row[x] = NearestIndex(bitmap.GetPalette(), color);
    }
}

/// `distance` is 0 at the middle of the eye and 1 at its rim, where nothing changes.
QRgb Tinted(QRgb color, QRgb tint, double distance)
{
    const double kept = 0.25 + 0.75 * distance * distance;
    const auto mix = [kept](int level, int tintLevel) {
        return static_cast<int>(std::min(static_cast<int>(level + tintLevel * (1 - kept)), 255) * kept);
    };
    return qRgba(mix(qRed(color), qRed(tint)), mix(qGreen(color), qGreen(tint)),
                 mix(qBlue(color), qBlue(tint)), qAlpha(color));
}

template <typename ColorAt>
void RepaintSquare(Bitmap& bitmap, const QRect& square, const ColorAt& colorAt)
{
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            // Of two equal palette entries one may be the transparent one, so an unchanged pixel keeps its
            // own.
            if (const QRgb color = colorAt(QPoint(x, y)); color != bitmap.Pixel({x, y}))
                SetPixel(bitmap, {x, y}, color);
        }
    }
}

QRect SquareWithin(const Bitmap& bitmap, const Eye& eye)
{
    return eye.Square() & QRect(QPoint(), bitmap.Size());
}

} // namespace

QRgb EyeColor(int value)
{
    constexpr std::array kStops{qRgb(0, 0, 0), qRgb(20, 60, 0), qRgb(100, 200, 20), qRgb(10, 210, 160),
                                qRgb(0, 160, 210)};
    constexpr int kValuesPerStop = 25;
    constexpr double kSharePerValue = 0.04F; // a little short of a 25th, which decides how levels round
    const int stop = value / kValuesPerStop;
    if (stop + 1 >= std::ssize(kStops))
        return kStops.back();
    const double share = value % kValuesPerStop * kSharePerValue;
    const auto mix = [&](int (*level)(QRgb)) {
        return static_cast<int>((level(kStops[stop + 1]) - level(kStops[stop])) * share +
                                level(kStops[stop]));
    };
    return qRgb(mix(qRed), mix(qGreen), mix(qBlue));
}

void PaintEye(Bitmap& bitmap, const Eye& eye)
{
    RepaintSquare(bitmap, SquareWithin(bitmap, eye), [&](QPoint point) {
        const QPoint offset = point - eye.center;
        const double distance = std::sqrt(QPoint::dotProduct(offset, offset)) / (eye.diameter * 0.5);
        return distance <= 1 ? Tinted(bitmap.Pixel(point), eye.color, distance) : bitmap.Pixel(point);
    });
}

void RestoreEye(Bitmap& bitmap, const Eye& eye, const Bitmap& square)
{
    const QRect place = SquareWithin(bitmap, eye);
    RepaintSquare(bitmap, place, [&](QPoint point) { return square.Pixel(point - place.topLeft()); });
}

Bitmap SaveEyeSquare(const Bitmap& bitmap, const Eye& eye)
{
    return CopyRect(bitmap, eye.Square());
}

} // namespace tessaly::imaging
