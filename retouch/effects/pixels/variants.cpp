#include "retouch/effects/pixels/variants.h"

#include "platform/imaging/color_adjustment.h"
#include "platform/imaging/effects.h"
#include "retouch/effects/pixels/color_shift.h"
#include "retouch/effects/pixels/paint_effects.h"

#include <cmath>

namespace tessaly::imaging {
namespace {

constexpr int kAmountPerPercent = kMaxEffectAmount / 100;
constexpr std::array kPosterLevels{64, 16, 12, 8, 7, 6, 5, 4, 3, 2};

/// A rung's strength is its number times the step, and must lie between the limits.
struct Ladder {
    int step = 1;
    int least = -100;
    int most = 100;
};

Ladder LadderOf(VariantKind kind)
{
    switch (kind) {
    case VariantKind::Brightness:
        return {.step = 5};
    case VariantKind::Contrast:
        return {.step = 6};
    case VariantKind::Focus:
        return {.step = 23};
    case VariantKind::Exposure:
        return {.step = 8};
    case VariantKind::RedShift:
    case VariantKind::GreenShift:
    case VariantKind::BlueShift:
        return {.step = 4};
    case VariantKind::Mosaic:
        return {.least = 0, .most = 16};
    case VariantKind::Impressionist:
    case VariantKind::Watercolor:
        return {.least = 0, .most = 8};
    case VariantKind::Emboss:
        return {.step = 100, .least = -800, .most = 800};
    case VariantKind::Posterize:
        return {.least = 0, .most = kPosterLevels.size()};
    }
    Q_UNREACHABLE();
}

ColorAdjustment ExposureAdjustment(int percent)
{
    const auto gamma = static_cast<float>(std::pow(5.0, percent * 0.01));
    return {.gamma = {gamma, gamma, gamma}};
}

Bitmap Apply(const Bitmap& bitmap, VariantKind kind, int strength, const Progress& progress)
{
    switch (kind) {
    case VariantKind::Brightness:
        return ChangeBrightness(bitmap, strength * kAmountPerPercent, progress);
    case VariantKind::Contrast:
        return AdjustColors(bitmap, {.contrast = strength}, progress);
    case VariantKind::Focus:
        return Sharpen(bitmap, strength * kAmountPerPercent, progress);
    case VariantKind::Exposure:
        return AdjustColors(bitmap, ExposureAdjustment(strength), progress);
    case VariantKind::RedShift:
        return ShiftColor(bitmap, Channel::Red, strength, progress);
    case VariantKind::GreenShift:
        return ShiftColor(bitmap, Channel::Green, strength, progress);
    case VariantKind::BlueShift:
        return ShiftColor(bitmap, Channel::Blue, strength, progress);
    case VariantKind::Mosaic:
        return Mosaic(bitmap, strength + 1, progress);
    case VariantKind::Impressionist:
        return Impressionist(bitmap, strength, progress);
    case VariantKind::Watercolor:
        return Watercolor(bitmap, strength + 1, progress);
    case VariantKind::Emboss:
        return Emboss(bitmap, strength < 0 ? EmbossDirection::SouthEast : EmbossDirection::NorthWest,
                      std::abs(strength), progress);
    case VariantKind::Posterize:
        return Posterize(bitmap, kPosterLevels[strength - 1], progress);
    }
    Q_UNREACHABLE();
}

} // namespace

bool WorksOnBlackAndWhite(VariantKind kind)
{
    using enum VariantKind;
    constexpr std::array kNeedShades{Focus, Exposure, RedShift, GreenShift, BlueShift, Posterize};
    return std::ranges::find(kNeedShades, kind) == kNeedShades.end();
}

Bitmap MakeVariant(const Bitmap& bitmap, VariantKind kind, int rung, const Progress& progress)
{
    const Ladder ladder = LadderOf(kind);
    const int strength = rung * ladder.step;
    if (strength < ladder.least || strength > ladder.most)
        return {};
    return strength == 0 ? bitmap : Apply(bitmap, kind, strength, progress);
}

} // namespace tessaly::imaging
