#include "retouch/effects/pixels/vignette.h"

#include "retouch/effects/pixels/any_depth.h"

#include <cmath>

namespace tessaly::imaging {
namespace {

double Square(double value)
{
    return value * value;
}

/// `shareAt(x, y)` is how much of the fill colour a pixel takes; it is limited to 0 to 1.
template <typename Share>
Bitmap Fade(const Bitmap& source, Rgb fill, const Progress& progress, const Share& shareAt)
{
    Bitmap result = BlankLike(source, source.Size());
    FillRows<Rgb>(result, progress, [&](int y, Rgb* row) {
        const Rgb* from = RowOf<Rgb>(source, y);
        for (int x = 0, width = source.Width(); x < width; ++x) {
            const double share = shareAt(x, y);
            const auto blend = [share](int old, int filling) {
                return static_cast<std::uint8_t>(old * (1 - share) + filling * share);
            };
            if (share <= 0)
                row[x] = from[x];
            else if (share >= 1)
                row[x] = fill;
            else
                row[x] = {blend(from[x].red, fill.red), blend(from[x].green, fill.green),
                          blend(from[x].blue, fill.blue)};
        }
    });
    if (const auto key = source.TransparentRgb())
        CopyTransparency(source, result, ToRgb(*key));
    return result;
}

/// The squared distance of each place along a side from its middle, in half sides.
std::vector<double> EllipseTerms(int length)
{
    const int half = std::max(length / 2, 1);
    std::vector<double> terms(length);
    for (int place = 0; place < length; ++place)
        terms[place] = Square(static_cast<double>(place - half) / half);
    return terms;
}

Bitmap FadeToEllipse(const Bitmap& source, int fade, Rgb fill, const Progress& progress)
{
    const double inner = Square(1 - std::max(fade, 1) / 100.0);
    const std::vector<double> across = EllipseTerms(source.Width());
    const std::vector<double> down = EllipseTerms(source.Height());
    return Fade(source, fill, progress,
                [&, inner](int x, int y) { return (across[x] + down[y] - inner) / (1 - inner); });
}

struct BandTerm {
    double depth = 0; ///< 1 at the picture's edge, 0 at the inner edge of the band and beyond it
    double fifthPower = 0;
};

std::vector<BandTerm> BandTerms(int length, int band)
{
    std::vector<BandTerm> terms(length);
    for (int place = 0; place < length; ++place) {
        if (const int distance = std::min(place, length - place); distance < band) {
            const double depth = 1 - static_cast<double>(distance) / band;
            terms[place] = {depth, std::pow(depth, 5)};
        }
    }
    return terms;
}

Bitmap FadeToRectangle(const Bitmap& source, int fade, Rgb fill, const Progress& progress)
{
    const int band = fade * std::max(std::min(source.Width(), source.Height()) / 2, 1) / 100;
    const std::vector<BandTerm> across = BandTerms(source.Width(), band);
    const std::vector<BandTerm> down = BandTerms(source.Height(), band);
    return Fade(source, fill, progress, [&](int x, int y) {
        const bool inCorner = across[x].depth > 0 && down[y].depth > 0;
        // The fifth-power norm rounds the corner off.
        return inCorner ? std::pow(across[x].fifthPower + down[y].fifthPower, 2.0 / 5)
                        : Square(std::max(across[x].depth, down[y].depth));
    });
}

} // namespace

Bitmap Vignette(const Bitmap& bitmap, const VignetteOptions& options, const Progress& progress)
{
    const bool elliptical = options.style == VignetteStyle::Elliptical;
    if (!elliptical && options.fade == 0)
        return bitmap;
    return Recolor(bitmap, [&](const Bitmap& source) {
        return (elliptical ? FadeToEllipse : FadeToRectangle)(source, options.fade, ToRgb(options.fill),
                                                              progress);
    });
}

} // namespace tessaly::imaging
