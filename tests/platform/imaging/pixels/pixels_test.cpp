#include "platform/imaging/color_adjustment.h"
#include "platform/imaging/depth.h"
#include "platform/imaging/effects.h"
#include "platform/imaging/transform.h"
#include "platform/imaging/uniform_colors.h"
#include "tests/kit/kit.h"
#include "tests/kit/pictures/pictures.h"

namespace tessaly::imaging {
namespace {

using testkit::PhotoBitmap;
using testkit::PixelsMatch;
using testkit::SolidBitmap;

constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr std::array kDepths{1, 2, 4, 7, 8, 16, 24, 32};

constexpr QRgb Gray(int level)
{
    return qRgb(level, level, level);
}

Bitmap Painted(QSize size, const std::function<QRgb(int x, int y)>& colorAt,
               QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, colorAt(x, y));
    }
    return Bitmap::FromImage(image);
}

Bitmap Strip(const Palette& colors)
{
    return Painted({int(colors.size()), 1}, [&](int x, int) { return colors[x]; });
}

Palette ColorsOf(const Bitmap& bitmap)
{
    Palette colors;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x)
            colors << bitmap.Pixel({x, y});
    }
    return colors;
}

QList<bool> TransparentPixels(const Bitmap& bitmap)
{
    QList<bool> marks;
    for (const QRgb color : ColorsOf(bitmap))
        marks << (color == bitmap.TransparentRgb());
    return marks;
}

QImage Magick(const Bitmap& bitmap, const QString& arguments)
{
    return QImage::fromData(testkit::Run("convert", QStringList{"png:-"} + arguments.split(u' ') << "png24:-",
                                         testkit::PngBytes(bitmap)));
}

double SquaredError(const QImage& actual, const QImage& expected)
{
    double sum = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            for (const int error : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)})
                sum += error * error;
        }
    }
    return sum;
}

/// A photo with a transparent block, beside colours that nearly are the transparent one.
Bitmap KeyedPhoto()
{
    const Bitmap photo = PhotoBitmap({48, 40});
    Bitmap keyed = Painted(photo.Size(), [&](int x, int y) {
        if (x < 16 && y < 20)
            return qRgb(250, 250, 250);
        return x < 24 ? qRgb(250, 250, 251 + y % 2) : photo.Pixel({x, y});
    });
    keyed.transparentColor = TransparentColor{qRgb(250, 250, 250)};
    return keyed;
}

Status StatusOf(const std::function<void()>& operation)
{
    try {
        operation();
        return Status::Ok;
    } catch (const Failure& failure) {
        return failure.GetStatus();
    }
}

TEST(Depth, FewColorsStayExact)
{
    for (int bits = 2; bits <= 8; ++bits) {
        const Bitmap close = Painted({37, 9}, [&](int x, int y) {
            const int n = (x + 37 * y) % (1 << bits);
            return qRgb(100 + n % 7, 50 + n / 7, 9);
        });
        const Bitmap reduced = ConvertDepth(close, bits, {.dither = true});
        EXPECT_EQ(reduced.BitsPerPixel(), bits);
        for (const int wider : {8, 24, 32})
            EXPECT_TRUE(PixelsMatch(ConvertDepth(reduced, wider).Image(), close.Image())) << bits << wider;
    }
}

TEST(Depth, OptimizedPaletteIsAsGoodAsImageMagicks)
{
    const Bitmap photo = PhotoBitmap({96, 64});
    for (const int bits : {4, 8}) {
        const QImage reference = Magick(photo, "+dither -colors " + QString::number(1 << bits));
        EXPECT_LT(SquaredError(ConvertDepth(photo, bits).Image(), photo.Image()),
                  1.05 * SquaredError(reference, photo.Image()));
    }
}

TEST(Depth, GivenPaletteGivesTheNearestColor)
{
    const Bitmap photo = PhotoBitmap({64, 48});
    const auto safe = [](int level) { return (level + 25) / 51 * 51; };
    const Bitmap expected = Painted(photo.Size(), [&](int x, int y) {
        const QRgb color = photo.Pixel({x, y});
        return qRgb(safe(qRed(color)), safe(qGreen(color)), safe(qBlue(color)));
    });
    EXPECT_TRUE(
        PixelsMatch(ConvertDepth(photo, 8, {.palette = GetUniformColorTable(8)}).Image(), expected.Image()));
}

TEST(Depth, UniformTablesRunBlueFastest)
{
    QList<qsizetype> sizes;
    for (int bits = 1; bits <= 9; ++bits)
        sizes << GetUniformColorTable(bits).size();
    EXPECT_THAT(sizes, testing::ElementsAre(0, 4, 8, 16, 32, 64, 125, 216, 0));
    EXPECT_EQ(GetUniformColorTable(4).first(3), (Palette{kBlack, qRgb(0, 0, 255), qRgb(0, 102, 0)}));
}

TEST(Depth, DitheringKeepsTheTone)
{
    const Bitmap flat = SolidBitmap({64, 64}, Gray(64));
    EXPECT_THAT(ColorsOf(ConvertDepth(flat, 1)), testing::Each(kBlack));
    for (const int bits : {1, 3}) {
        const Bitmap dithered = ConvertDepth(flat, bits, {true, GetUniformColorTable(bits)});
        EXPECT_NEAR(double(ColorsOf(dithered).count(kWhite)), 64 * 64 / 4.0, 40);
    }
}

TEST(Depth, DitheringALargePictureLeavesNoBlankStripes)
{
    const Bitmap dithered = ConvertDepth(SolidBitmap({4000, 500}, Gray(24)), 1, {.dither = true});
    for (int y = 16; y + 4 <= dithered.Height(); ++y)
        ASSERT_GT(ColorsOf(CopyRect(dithered, {0, y, 500, 4})).count(kWhite), 60) << y;
}

TEST(Depth, AlphaSixteenBitsAndGray)
{
    EXPECT_EQ(ConvertDepth(SolidBitmap({1, 1}, QColor(0, 255, 55, 51)), 24).Pixel({}), qRgb(204, 255, 215));

    const Bitmap high = ConvertDepth(Strip({kWhite, qRgb(130, 7, 0)}), 16);
    EXPECT_EQ(ColorsOf(ConvertDepth(high, 24)), (Palette{kWhite, qRgb(132, 8, 0)}));

    const Bitmap gray = ToGrayscale(Strip({qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), kWhite}));
    EXPECT_THAT(std::vector(gray.Row(0), gray.Row(0) + 4), testing::ElementsAre(76, 150, 29, 255));
    EXPECT_TRUE(IsGrayscale(gray));
    EXPECT_FALSE(IsGrayscale(ConvertDepth(Strip({qRgb(1, 2, 3)}), 8)));
}

TEST(Transparency, EveryOperationMarksTheSamePixels)
{
    const Bitmap keyed = KeyedPhoto();
    for (const int bits : {2, 4, 8, 16, 24, 32}) {
        const Bitmap source = ConvertDepth(keyed, bits, {.dither = true});
        const std::array results{source,
                                 ConvertDepth(source, 24),
                                 ConvertDepth(source, 8, {true, GetUniformColorTable(8)}),
                                 ConvertDepth(source, 3, {true, GetUniformColorTable(3)}),
                                 ToGrayscale(source),
                                 ConvertDepth(AdjustColors(source, {.brightness = 50}), 24),
                                 ConvertDepth(Posterize(source, 2), 24),
                                 Invert(source),
                                 Sharpen(source, -1000),
                                 Mosaic(source, 7)};
        for (std::size_t i = 0; i < results.size(); ++i)
            EXPECT_TRUE(TransparentPixels(results[i]) == TransparentPixels(keyed)) << bits << " bits, " << i;
    }
}

TEST(Transparency, OneBitKeepsItOnlyWhenNothingElseWouldVanish)
{
    Bitmap drawing = Strip({kWhite, kBlack});
    drawing.transparentColor = TransparentColor{kWhite};
    EXPECT_THAT(TransparentPixels(ConvertDepth(drawing, 1)), testing::ElementsAre(true, false));
    EXPECT_FALSE(ConvertDepth(KeyedPhoto(), 1).transparentColor);
}

TEST(Transparency, ResamplingLeavesNoFringe)
{
    const QRgb magenta = qRgb(255, 0, 255);
    const QRgb green = qRgb(0, 160, 0);
    Bitmap keyed = Painted({40, 8}, [&](int x, int) { return x < 20 ? magenta : green; });
    keyed.transparentColor = TransparentColor{magenta};
    const Bitmap small = Resample(ConvertDepth(keyed, 4), {4, 1});
    EXPECT_EQ(ColorsOf(small), (Palette{magenta, magenta, green, green}));
    EXPECT_EQ(small.TransparentRgb(), magenta);

    const Bitmap alpha = Painted(
        {40, 8}, [&](int x, int) { return x < 20 ? qRgba(255, 0, 255, 0) : green; }, QImage::Format_ARGB32);
    EXPECT_TRUE(
        testkit::ColorsMatch(Resample(alpha, {5, 1}).Image().pixelColor(2, 0), QColor(0, 160, 0, 128), 1));
}

TEST(Geometry, EveryDepthTurnsFlipsCropsAndPicks)
{
    for (const int bits : kDepths) {
        SCOPED_TRACE(bits);
        const Bitmap source = ConvertDepth(PhotoBitmap({69, 75}), bits, {.dither = true});
        const QImage image = source.Image().convertToFormat(QImage::Format_RGB32);
        const auto expect = [&](const Bitmap& actual, const QImage& expected) {
            EXPECT_EQ(actual.BitsPerPixel(), bits);
            EXPECT_TRUE(PixelsMatch(actual.Image(), expected));
        };
        for (const int degrees : {90, -90, 180, 360})
            expect(Rotate(source, degrees), image.transformed(QTransform().rotate(degrees)));
        expect(Flip(source, FlipDirection::LeftRight), image.mirrored(true, false));
        expect(Flip(source, FlipDirection::TopBottom), image.mirrored(false, true));
        expect(CopyRect(source, {3, -5, 100, 20}), image.copy(3, 0, 66, 15));
        expect(ResizeFast(source, {23, 150}),
               Painted({23, 150}, [&](int x, int y) { return image.pixel(3 * x + 1, y / 2); }).Image());
    }
}

TEST(Geometry, OrientationsAreUndoneAsByImageMagick)
{
    const Bitmap photo = PhotoBitmap({7, 5});
    int orientation = 1;
    for (const QString name : {"TopLeft", "TopRight", "BottomRight", "BottomLeft", "LeftTop", "RightTop",
                               "RightBottom", "LeftBottom"}) {
        EXPECT_TRUE(PixelsMatch(MakeUpright(photo, orientation++).Image(),
                                Magick(photo, "-orient " + name + " -auto-orient")));
    }
    EXPECT_TRUE(PixelsMatch(MakeUpright(photo, 9).Image(), photo.Image()));
}

TEST(Geometry, ResamplingMatchesImageMagicksLanczos)
{
    const Bitmap photo = PhotoBitmap({90, 61});
    for (const Bitmap& source : {photo, ToGrayscale(photo), ConvertDepth(photo, 32)}) {
        for (const QSize size : {QSize(31, 17), QSize(140, 97), QSize(90, 1), QSize(1, 70)}) {
            const Bitmap resized = Resample(source, size);
            const QString resize =
                QString("-filter Lanczos -resize %1x%2!").arg(size.width()).arg(size.height());
            EXPECT_EQ(resized.BitsPerPixel(), source.BitsPerPixel());
            EXPECT_TRUE(PixelsMatch(resized.Image(), Magick(source, resize), 2)) << qPrintable(resize);
        }
    }

    const Bitmap checks = Painted({101, 101}, [](int x, int y) { return (x + y) % 2 ? kWhite : kBlack; });
    EXPECT_TRUE(PixelsMatch(Resample(ConvertDepth(checks, 1), {13, 13}).Image(),
                            SolidBitmap({13, 13}, Gray(128)).Image(), 1));
}

TEST(Adjustment, FollowsItsFormulasInPalettesAndPixels)
{
    const std::pair<ColorAdjustment, QRgb> cases[] = {
        {{}, qRgb(200, 100, 50)},
        {{.brightness = -10}, qRgb(175, 75, 25)},
        {{.brightness = 200}, kWhite},
        {{.contrast = -100}, qRgb(128, 127, 127)},
        {{.contrast = 100}, qRgb(255, 0, 0)},
        {{.contrast = 20}, qRgb(227, 89, 20)}, // a slope of tan 54 degrees
        {{.gamma = {2, 0.5, -1}}, qRgb(226, 39, 50)},
        {{.matrix = {{{0, 0.7F, 0}, {1, 1, 0}, {-1, 0, 0.25F}}}}, qRgb(70, 255, 0)},
        {{.brightness = 20, .contrast = 100, .matrix = {{{0.5, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
         qRgb(128, 255, 0)},
    };
    for (const int bits : {4, 24, 32}) {
        const Bitmap source = ConvertDepth(Strip({qRgb(200, 100, 50)}), bits);
        for (const auto& [adjustment, expected] : cases) {
            const Bitmap adjusted = AdjustColors(source, adjustment);
            EXPECT_TRUE(testkit::ColorsMatch(adjusted.Pixel({}), expected));
            EXPECT_EQ(adjusted.BitsPerPixel(), std::min(bits, 24));
        }
    }
}

TEST(Effects, GiveTheExpectedColors)
{
    const Bitmap color = Strip({qRgb(200, 100, 50)});
    EXPECT_EQ(Invert(color).Pixel({}), qRgb(55, 155, 205));
    EXPECT_EQ(ChangeBrightness(color, 400).Pixel({}), qRgb(255, 202, 152));
    EXPECT_EQ(Posterize(color, 4).Pixel({}), qRgb(170, 85, 85));
    EXPECT_EQ(Invert(SolidBitmap({1, 1}, QColor(200, 100, 50, 9))).Pixel({}), qRgba(55, 155, 205, 9));

    const Bitmap ramp = Painted({3, 3}, [](int x, int y) { return Gray(10 * x + 100 * y); });
    EXPECT_EQ(ColorsOf(Mosaic(ramp, 2)), (Palette{Gray(55), Gray(55), Gray(70), Gray(55), Gray(55), Gray(70),
                                                  Gray(205), Gray(205), Gray(220)}));

    const Bitmap step = Strip({Gray(100), Gray(100), Gray(116), Gray(116)});
    EXPECT_EQ(ColorsOf(Sharpen(step, 500)), (Palette{Gray(98), Gray(90), Gray(126), Gray(118)}));
    EXPECT_EQ(ColorsOf(Emboss(step, EmbossDirection::NorthWest, 500)),
              (Palette{Gray(128), Gray(160), Gray(160), Gray(128)}));
    EXPECT_EQ(Emboss(step, EmbossDirection::SouthEast, 500).Pixel({1, 0}), Gray(96));

    const Bitmap photo = PhotoBitmap({40, 30});
    EXPECT_TRUE(PixelsMatch(Sharpen(photo, -1000).Image(),
                            Magick(photo, "-define convolve:scale=! -morphology Convolve Binomial:2"), 1));
}

TEST(Effects, KeepTheDepthAndLeaveTheSourceAlone)
{
    for (const int bits : kDepths) {
        const Bitmap source = ConvertDepth(PhotoBitmap({19, 11}), bits);
        const Palette before = ColorsOf(source);
        for (const Bitmap& result : {Invert(source), ChangeBrightness(source, -300), Posterize(source, 3),
                                     Sharpen(source, 800), Mosaic(source, 100), Emboss(source, {}, 800)})
            EXPECT_EQ(result.BitsPerPixel(), bits);
        EXPECT_EQ(ColorsOf(source), before);
        EXPECT_EQ(ColorsOf(Invert(Invert(source))), before) << bits;
    }
}

TEST(Operations, LeaveNoSeamsBetweenBands)
{
    const Bitmap tall = PhotoBitmap({600, 1001});
    const QRect column(0, 0, 21, tall.Height());
    const QRect inner(0, 0, 14, tall.Height());
    const std::function<Bitmap(const Bitmap&)> operations[] = {
        [](const Bitmap& in) { return Sharpen(in, 700); },
        [](const Bitmap& in) { return Mosaic(in, 7); },
        [](const Bitmap& in) {
            return Resample(in, {in.Width(), 1500});
        },
        [](const Bitmap& in) { return Rotate(Rotate(in, 90), -90); },
    };
    for (const auto& operation : operations) {
        EXPECT_TRUE(PixelsMatch(CopyRect(operation(tall), inner).Image(),
                                CopyRect(operation(CopyRect(tall, column)), inner).Image()));
    }
}

TEST(Operations, RefuseWhatCannotBeDone)
{
    const Bitmap photo = PhotoBitmap({8, 8});
    EXPECT_EQ(StatusOf([&] { Resample(photo, {100'000, 100'000}); }), Status::NoMemory);
    EXPECT_EQ(StatusOf([&] { ResizeFast(photo, {0, 5}); }), Status::InvalidParameter);
    EXPECT_EQ(StatusOf([&] { CopyRect(photo, {8, 0, 5, 5}); }), Status::InvalidParameter);
    EXPECT_EQ(StatusOf([&] { Rotate(photo, 45); }), Status::InvalidParameter);
    EXPECT_EQ(StatusOf([&] { Posterize(photo, 1); }), Status::InvalidParameter);
    EXPECT_EQ(StatusOf([&] { Emboss(photo, EmbossDirection{8}, 1); }), Status::InvalidParameter);
    EXPECT_EQ(StatusOf([&] { ConvertDepth(photo, 12); }), Status::UnsupportedDepth);
    EXPECT_EQ(StatusOf([&] { Resample({}, {5, 5}); }), Status::NoBitmap);
    EXPECT_EQ(StatusOf([&] { Invert({}); }), Status::NoBitmap);
}

} // namespace
} // namespace tessaly::imaging
