// Changing and drawing.

#include "platform/imaging/depth.h"
#include "shared/picture/picture.h"
#include "tests/kit/kit.h"
#include "tests/kit/pictures/pictures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>

namespace tessaly {
namespace {

using namespace testkit;
using imaging::Bitmap;

/// Black and white pixels in turn, which only a careful scaler gets right.
CPicture Checkerboard(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, (x + y) % 2 ? Qt::white : Qt::black);
    return CPicture(Bitmap::FromImage(image));
}

/// What `paint` leaves on green, in device pixels.
QImage Painted(QSize size, const std::function<void(QPainter&)>& paint, qreal devicePixelRatio = 1)
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(devicePixelRatio);
    canvas.fill(Qt::green);
    QPainter painter(&canvas);
    paint(painter);
    painter.end();
    return canvas;
}

/// Shows a picture reduced, away from the corner of its window.
class Viewer : public QWidget {
public:
    using QWidget::QWidget;
    CPicture picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        picture.Paint(painter, rect());
    }
};

TEST(PictureChanging, ResizeFitsAndNeverReachesZero)
{
    const std::tuple<QSize, Fit, QSize> cases[] = {
        {{400, 200}, Fit::Inside, {200, 100}},
        {{20, 20}, Fit::Inside, {143, 143}},
        {{10000, 10}, Fit::Inside, {200, 1}},
        {{400, 200}, Fit::Exact, {200, 143}},
    };
    for (const auto& [size, fit, expected] : cases) {
        CPicture picture(imaging::ConvertDepth(SolidBitmap(size, Qt::red), 8));
        ASSERT_TRUE(picture.Resize({200, 143}, Resampling::Smooth, fit));
        EXPECT_EQ(picture.GetDimensions(), expected);
        EXPECT_EQ(picture.GetBitsPerPixel(), 24);
    }
}

TEST(PictureChanging, ResizeIntoKeepsDepthPaletteAndSource)
{
    for (const int depth : {1, 4, 8, 16, 24, 32}) {
        CPicture source(imaging::ConvertDepth(PhotoBitmap({40, 30}), depth));
        CPicture target;
        ASSERT_TRUE(source.ResizeInto({20, 10}, Resampling::Smooth, &target));
        EXPECT_EQ(target.GetDimensions(), QSize(20, 10));
        EXPECT_EQ(target.GetBitsPerPixel(), depth);
        EXPECT_EQ(target.GetBitmap()->GetPalette(), source.GetBitmap()->GetPalette());
        EXPECT_EQ(source.GetDimensions(), QSize(40, 30));
    }
}

TEST(PictureChanging, CropTakesTheOverlapOrNothing)
{
    const Bitmap photo = PhotoBitmap({40, 30});
    CPicture picture(photo);
    EXPECT_FALSE(picture.Crop({50, 50, 5, 5}));
    EXPECT_NE(TakeMessages(), "");
    ASSERT_TRUE(picture.Crop({30, -5, 20, 20}));
    EXPECT_TRUE(PixelsMatch(picture.ToImage(), photo.Image().copy(30, 0, 10, 15)));
}

TEST(PictureChanging, DepthChangesDecodeFirstAndMayUseTheUniformColors)
{
    CPicture picture;
    picture.Attach(PngBytes(SolidBitmap({4, 4}, {100, 200, 10})), PicStorage::Lossless);
    ASSERT_TRUE(picture.SetColorDepth(8));
    ASSERT_TRUE(picture.SetColorDepth(8, {.uniformPalette = true}));
    EXPECT_TRUE(ColorsMatch(picture.ToImage().pixel(0, 0), {100, 200, 10}));
    ASSERT_TRUE(picture.SetColorDepth(8, {.uniformPalette = true, .force = true}));
    EXPECT_TRUE(ColorsMatch(picture.ToImage().pixel(0, 0), {102, 204, 0}));
    EXPECT_TRUE(picture.SetColorDepth(24, {.uniformPalette = true}));
}

TEST(PictureChanging, BlackAndWhiteIsNeitherGrayedNorAdjustedForTheScreen)
{
    CPicture picture = Checkerboard({8, 8});
    ASSERT_TRUE(picture.ConvertTo1Bit(false));
    ASSERT_TRUE(picture.ConvertToGrayscale());
    ASSERT_TRUE(picture.PrepareForScreen(nullptr, {.brightness = 100}));
    EXPECT_EQ(picture.GetBitsPerPixel(), 1);
    EXPECT_TRUE(ColorsMatch(picture.ToImage().pixel(0, 0), Qt::black));

    const CPicture deep = Checkerboard({8, 8});
    ASSERT_TRUE(picture.PrepareForScreen(&deep, {.brightness = 100}));
    EXPECT_TRUE(ColorsMatch(picture.ToImage().pixel(0, 0), Qt::white));
    EXPECT_TRUE(ColorsMatch(deep.ToImage().pixel(0, 0), Qt::black));
}

TEST(PictureDrawing, ReducingAveragesAndEnlargingStaysCrisp)
{
    const QImage reduced = Painted({300, 20}, [](QPainter& painter) {
        Checkerboard({1200, 80}).Paint(painter, {0, 0, 300, 20});
    });
    EXPECT_TRUE(PixelsMatch(reduced, SolidBitmap({300, 20}, {128, 128, 128}).Image(), 2));

    // Far too large to be scaled whole.
    const CPicture board = Checkerboard({1000, 1000});
    const QImage enlarged = Painted({128, 128}, [&](QPainter& painter) {
        board.Paint(painter, {-6400, -6400, 64000, 64000});
    });
    EXPECT_TRUE(PixelsMatch(enlarged, Checkerboard({2, 2}).ToImage().scaled(128, 128)));
}

TEST(PictureDrawing, UsesEveryPixelOfADenseScreen)
{
    const CPicture board = Checkerboard({40, 20});
    const QImage painted = Painted(
        {40, 20},
        [&](QPainter& painter) {
            board.Paint(painter, {0, 0, 20, 10});
        },
        2);
    EXPECT_TRUE(PixelsMatch(painted, board.ToImage()));
}

TEST(PictureDrawing, PartialRepaintsLeaveNoSeams)
{
    const CPicture board = Checkerboard({701, 403});
    for (const QRectF& destination : {QRectF(3, 2, 190, 140), QRectF(-20, -30, 1402, 806)}) {
        const auto paintIn = [&](const QList<QRect>& clips) {
            return Painted(
                {400, 300},
                [&](QPainter& painter) {
                    for (const QRect& clip : clips) {
                        painter.setClipRect(clip);
                        board.Paint(painter, destination);
                    }
                },
                2);
        };
        EXPECT_TRUE(PixelsMatch(paintIn({{0, 0, 77, 150}, {77, 0, 123, 51}, {77, 51, 123, 99}}),
                                paintIn({{0, 0, 200, 150}})));
    }
}

TEST(PictureDrawing, AChildWidgetShowsThePicturesPresentPixels)
{
    QWidget window;
    window.resize(500, 400);
    Viewer viewer(&window);
    viewer.setGeometry(170, 290, 300, 100);
    viewer.picture = CPicture(SolidBitmap({600, 200}, Qt::red));
    const auto shown = [&] { return window.grab(viewer.geometry()).toImage(); };
    EXPECT_TRUE(PixelsMatch(shown(), SolidBitmap({300, 100}, Qt::red).Image()));

    Bitmap& pixels = *viewer.picture.GetBitmap();
    std::fill_n(pixels.MutableRow(0), pixels.BytesPerLine() * pixels.Height(), 0);
    EXPECT_TRUE(PixelsMatch(shown(), SolidBitmap({300, 100}, Qt::black).Image()));
}

TEST(PictureDrawing, TheTransparentColorAndAlphaShowWhatLiesBehind)
{
    Bitmap keyed = SolidBitmap({8, 8}, Qt::red);
    keyed.transparentColor = {.color = qRgb(255, 0, 0)};
    const QRect area(0, 0, 4, 4);
    const auto color = [&](const auto& paint) { return Painted(area.size(), paint).pixelColor(1, 1); };

    for (const CPicture& picture : {CPicture(keyed), CPicture(imaging::ConvertDepth(keyed, 8))}) {
        EXPECT_EQ(color([&](QPainter& painter) { picture.Paint(painter, area); }), Qt::green);
        EXPECT_EQ(color([&](QPainter& painter) { picture.Paint(painter, area, {}, false); }), Qt::red);
        EXPECT_EQ(color([&](QPainter& painter) { picture.PaintOnColor(painter, area, {}, Qt::blue); }),
                  Qt::blue);
    }
    const CPicture veil(SolidBitmap({8, 8}, {255, 0, 0, 128}));
    EXPECT_TRUE(ColorsMatch(color([&](QPainter& painter) { veil.Paint(painter, area); }), {128, 127, 0}, 2));
}

TEST(PictureDrawing, DrawCutsRatherThanScales)
{
    const Bitmap photo = PhotoBitmap({40, 30});
    const QImage painted = Painted({30, 60}, [&](QPainter& painter) {
        CPicture(photo).Draw(painter, {5, 5, 20, 50});
    });
    const QImage expected =
        Painted({30, 60}, [&](QPainter& painter) { painter.drawImage(5, 5, photo.Image(), 0, 0, 20, 30); });
    EXPECT_TRUE(PixelsMatch(painted, expected));

    const QRect area(0, 0, 100, 40);
    EXPECT_EQ(Painted(area.size(), [&](QPainter& painter) { CPicture().Draw(painter, area); }),
              Painted(area.size(),
                      [&](QPainter& painter) { painter.drawText(area.translated(4, 4), "No image"); }));
}

TEST(PictureClipboard, CopyingEmptiesThePictureAndPastingBringsItBack)
{
    const Bitmap photo = PhotoBitmap({40, 30});
    CPicture picture(photo);
    ASSERT_TRUE(picture.CopyToClipboard());
    EXPECT_TRUE(picture.IsEmpty());
    ASSERT_TRUE(picture.PasteFromClipboard());
    EXPECT_TRUE(PixelsMatch(picture.ToImage(), photo.Image()));

    QGuiApplication::clipboard()->setText("words");
    EXPECT_FALSE(picture.PasteFromClipboard());
    EXPECT_TRUE(picture.IsEmpty());
    EXPECT_TRUE(TakeMessages().startsWith("Error reading image file"));
}

} // namespace
} // namespace tessaly
