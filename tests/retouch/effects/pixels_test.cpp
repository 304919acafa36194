#include "platform/imaging/color_adjustment.h"
#include "platform/imaging/depth.h"
#include "platform/imaging/effects.h"
#include "retouch/effects/pixels/color_shift.h"
#include "retouch/effects/pixels/mappings.h"
#include "retouch/effects/pixels/paint_effects.h"
#include "retouch/effects/pixels/red_eye.h"
#include "retouch/effects/pixels/variants.h"
#include "retouch/effects/pixels/vignette.h"
#include "tests/kit/kit.h"
#include "tests/kit/pictures/pictures.h"

#include <set>

namespace tessaly::imaging {
namespace {

using namespace testkit;

constexpr QRgb kBrown = qRgb(200, 100, 50);
constexpr QRgb kBlack = qRgb(0, 0, 0);

/// Each pixel tells where it came from: red is its x and green its y.
Bitmap Coordinates(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    }
    return Bitmap::FromImage(image);
}

TEST(ColorShift, PalettesAndPixelsGiveWayDifferently)
{
    const Bitmap pixels = SolidBitmap({2, 2}, kBrown);
    EXPECT_EQ(ShiftColor(pixels, Channel::Red, 100).Pixel({}), qRgb(255, 50, 25));
    EXPECT_EQ(ShiftColor(pixels, Channel::Green, -33).Pixel({}), qRgb(233, 67, 58));
    EXPECT_EQ(ShiftColor(ConvertDepth(pixels, 8), Channel::Red, -100).Pixel({}), qRgb(0, 200, 150));
    EXPECT_EQ(ShiftColor(ConvertDepth(pixels, 8), Channel::Blue, 50).Pixel({}), qRgb(188, 88, 75));
}

TEST(Variants, EachLadderHasItsStepAndItsEnds)
{
    using enum VariantKind;
    const Bitmap photo = PhotoBitmap({24, 20});
    const struct {
        VariantKind kind;
        int lowest;
        int highest;
        Bitmap atHighest;
    } cases[] = {
        {Brightness, -20, 20, ChangeBrightness(photo, 1000)},
        {Contrast, -16, 16, AdjustColors(photo, {.contrast = 96})},
        {Focus, -4, 4, Sharpen(photo, 920)},
        {Exposure, -12, 12, AdjustColors(photo, {.gamma = {4.688255F, 4.688255F, 4.688255F}})},
        {RedShift, -25, 25, ShiftColor(photo, Channel::Red, 100)},
        {GreenShift, -25, 25, ShiftColor(photo, Channel::Green, 100)},
        {BlueShift, -25, 25, ShiftColor(photo, Channel::Blue, 100)},
        {Mosaic, 0, 16, imaging::Mosaic(photo, 17)},
        {Impressionist, 0, 8, {}},
        {Watercolor, 0, 8, imaging::Watercolor(photo, 9)},
        {Emboss, -8, 8, imaging::Emboss(photo, EmbossDirection{7}, 800)},
        {Posterize, 0, 10, imaging::Posterize(photo, 2)},
    };
    for (const auto& [kind, lowest, highest, atHighest] : cases) {
        SCOPED_TRACE(qToUnderlying(kind));
        EXPECT_TRUE(MakeVariant(photo, kind, lowest - 1).IsNull());
        EXPECT_FALSE(MakeVariant(photo, kind, lowest).IsNull());
        EXPECT_EQ(MakeVariant(photo, kind, 0).Image(), photo.Image());
        EXPECT_TRUE(atHighest.IsNull() ||
                    PixelsMatch(MakeVariant(photo, kind, highest).Image(), atHighest.Image()));
        EXPECT_FALSE(MakeVariant(photo, kind, highest).IsNull());
        EXPECT_TRUE(MakeVariant(photo, kind, highest + 1).IsNull());
    }
    EXPECT_EQ(MakeVariant(photo, Emboss, -3).Image(),
              imaging::Emboss(photo, EmbossDirection{3}, 300).Image());
}

TEST(Effects, EveryDepthAndTheSmallestSizesComeThrough)
{
    using enum VariantKind;
    for (const int depth : {1, 4, 8, 16, 24, 32}) {
        for (const QSize size : {QSize(1, 1), QSize(1, 7), QSize(9, 2), QSize(13, 11)}) {
            SCOPED_TRACE(testing::Message() << depth << " bits, " << size.width() << " wide");
            const Bitmap source = ConvertDepth(PhotoBitmap(size), depth);
            for (const VariantKind kind :
                 {Brightness, Focus, Mosaic, Impressionist, Watercolor, Emboss, Posterize})
                EXPECT_EQ(MakeVariant(source, kind, 4).BitsPerPixel(), depth);
            if (depth > 1) {
                EXPECT_EQ(MakeVariant(source, RedShift, 1).BitsPerPixel(), depth <= 8 ? depth : 24);
            }
            for (const Bitmap& result :
                 {Vignette(source, {}), Vignette(source, {VignetteStyle::Rectangular, 100}), Sphere(source),
                  Cylinder(source, CylinderMode::Both)})
                EXPECT_EQ(result.BitsPerPixel(), depth);

            Bitmap painted = source;
            const Eye eye{{0, 0}, 20, EyeColor(50)};
            PaintEye(painted, eye);
            RestoreEye(painted, eye, SaveEyeSquare(source, eye));
            EXPECT_EQ(painted.Image(), source.Image());
        }
    }
}

TEST(Effects, AlphaIsKept)
{
    const Bitmap veil = SolidBitmap({20, 20}, QColor(200, 100, 50, 77));
    Bitmap withEye = veil;
    PaintEye(withEye, {{3, 3}, 8});
    for (const Bitmap& result :
         {Vignette(veil, {}), Watercolor(veil, 3), Cylinder(veil, CylinderMode::Both), withEye})
        EXPECT_EQ(qAlpha(result.Pixel({3, 3})), 77);
}

TEST(Impressionist, DrawsFromTheWholeNeighbourhoodAndNoFurther)
{
    const Bitmap result = Impressionist(Coordinates({60, 60}), 2);
    std::set<std::pair<int, int>> offsets;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x)
            offsets.emplace(qRed(result.Pixel({x, y})) - x, qGreen(result.Pixel({x, y})) - y);
    }
    EXPECT_GE(offsets.size(), 16U); // +2 takes the one highest draw
    for (const auto& [dx, dy] : offsets)
        EXPECT_LE(std::max(std::abs(dx), std::abs(dy)), 2);
}

TEST(Watercolor, TakesTheCommonestIndexAndTheSmallestOfATie)
{
    Bitmap indexes({11, 9}, 8);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 11; ++x)
            indexes.MutableRow(y)[x] = (x * x * 7 + y * y * 3 + x * y) % 5 * 60;
    }
    for (const auto& [window, from, to] :
         {std::tuple(1, 0, 0), {2, 0, 1}, {3, -1, 1}, {4, -1, 2}, {9, -4, 4}}) {
        const Bitmap result = Watercolor(indexes, window);
        for (int pixel = 0; pixel < 99; ++pixel) {
            const int x = pixel % 11;
            const int y = pixel / 11;
            std::array<int, 256> counts{};
            for (int dy = from; dy <= to; ++dy) {
                for (int dx = from; dx <= to; ++dx)
                    ++counts[indexes.Row(std::clamp(y + dy, 0, 8))[std::clamp(x + dx, 0, 10)]];
            }
            ASSERT_EQ(result.Row(y)[x], std::ranges::max_element(counts) - counts.begin()) << window;
        }
    }
}

TEST(Vignette, FadesByItsFormulas)
{
    using enum VignetteStyle;
    constexpr QRgb kFill = qRgb(10, 20, 250);
    const struct {
        VignetteStyle style;
        int fade;
        QPoint point;
        QRgb expected;
    } cases[] = {
        {Elliptical, 50, {0, 0}, kFill},
        {Elliptical, 50, {30, 50}, kBrown},
        {Elliptical, 50, {11, 47}, qRgb(108, 61, 146)}, // D = 0.612, s = 0.4827
        {Elliptical, 0, {0, 50}, kFill},
        {Elliptical, 0, {1, 50}, kBrown},
        {Rectangular, 0, {0, 0}, kBrown},
        {Rectangular, 100, {50, 50}, kBrown},
        {Rectangular, 100, {0, 50}, kFill},
        {Rectangular, 100, {1, 1}, kFill},               // s = 1.27, and is limited
        {Rectangular, 40, {95, 50}, qRgb(93, 55, 162)},  // s = 0.5625
        {Rectangular, 40, {10, 90}, qRgb(137, 73, 115)}, // s = (2 / 32)^0.4
    };
    for (const auto& [style, fade, point, expected] : cases)
        EXPECT_TRUE(ColorsMatch(Vignette(SolidBitmap({100, 100}, kBrown), {style, fade, kFill}).Pixel(point),
                                expected))
            << point.x();
}

TEST(Sphere, StretchesEachChordOverThePicture)
{
    const Bitmap sphere = Sphere(Coordinates({240, 200}));
    ASSERT_EQ(sphere.Size(), QSize(200, 200));
    EXPECT_EQ(sphere.Pixel({0, 0}), kBlack);
    EXPECT_EQ(sphere.Pixel({0, 100}), kBlack);
    EXPECT_EQ(sphere.Pixel({100, 100}), qRgb(120, 100, 0));
    EXPECT_TRUE(ColorsMatch(sphere.Pixel({140, 160}), qRgb(180, 165, 0), 1));
    // 0.295 inside the rim, from (239.3, 199.4).
    EXPECT_EQ(sphere.Pixel({170, 171}), qRgb(70, 58, 0));
}

TEST(Cylinder, VerticalBendsAcrossAndHorizontalDown)
{
    // Halfway to the edge the angle is a third of a quarter turn, and (1/3)^0.15 = 0.848.
    const Bitmap source = Coordinates({200, 120});
    EXPECT_EQ(Cylinder(source, CylinderMode::Vertical).Pixel({150, 30}), qRgb(142, 30, 0));
    EXPECT_EQ(Cylinder(source, CylinderMode::Horizontal).Pixel({150, 30}), qRgb(150, 35, 0));
    const Bitmap both = Cylinder(source, CylinderMode::Both);
    EXPECT_EQ(both.Pixel({50, 90}), qRgb(58, 85, 0));
    EXPECT_EQ(both.Pixel({100, 60}), qRgb(100, 60, 0));
    EXPECT_EQ(both.Pixel({0, 0}), kBlack);
}

TEST(RedEye, ColorsAndTheFallOffToTheRim)
{
    EXPECT_EQ(EyeColor(10), qRgb(7, 23, 0));
    EXPECT_EQ(EyeColor(60), qRgb(64, 203, 75));
    EXPECT_EQ(EyeColor(100), qRgb(0, 160, 210));

    Bitmap bitmap = SolidBitmap({30, 30}, qRgb(200, 40, 40));
    PaintEye(bitmap, {{10, 10}, 8, qRgb(100, 200, 20)});
    EXPECT_EQ(bitmap.Pixel({10, 10}), qRgb(63, 47, 13));
    EXPECT_EQ(bitmap.Pixel({12, 10}), qRgb(111, 66, 22));
    EXPECT_EQ(bitmap.Pixel({14, 10}), qRgb(200, 40, 40));
    EXPECT_EQ(bitmap.Pixel({13, 13}), qRgb(200, 40, 40));
}

} // namespace
} // namespace tessaly::imaging
