#include "shared/appearance/bookcase.h"
#include "shared/appearance/page_painter.h"
#include "shared/support/resource_library.h"
#include "tests/kit/kit.h"

#include <QPainter>

namespace tessaly {
namespace {

constexpr QRgb kUnpainted = qRgb(255, 0, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);

template <typename Paint>
QImage Painted(QSize size, qreal pixelRatio, Paint paint)
{
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(kUnpainted);
    QPainter painter(&image);
    paint(painter);
    return image;
}

bool HasGaps(const QImage& image)
{
    const std::span pixels(reinterpret_cast<const QRgb*>(image.constBits()), image.width() * image.height());
    return std::ranges::find(pixels, kUnpainted) != pixels.end();
}

/// Two rows of two cells with a picture in the first.
PageLayout TwoByTwo(ViewSize size)
{
    PageLayout layout{size, {0, 0, 660, 440}, {}};
    for (int index = 0; index < 4; ++index) {
        const QRect cell(index % 2 * 330, 22 + index / 2 * 198, 330, 198);
        layout.cells.push_back({cell, {cell.x() + 80, cell.y() + 16, 168, 120}, index == 0});
    }
    return layout;
}

QImage Page(AlbumType type, const PageLayout& layout, qreal pixelRatio = 1)
{
    return Painted(layout.client.size(), pixelRatio,
                   [&](QPainter& painter) { DrawPage(painter, AppearanceOf(type), layout, layout.client); });
}

TEST(Appearance, StoredValuesNameTheirAppearanceAndOthersThePhotoAlbum)
{
    const std::pair<int, const char*> cases[] = {
        {0, "Photo Album"},       {4, "Book"},         {8, "Marble"},       {19, "Starry Night"},
        {20, "Deleted Pictures"}, {21, "Photo Album"}, {-1, "Photo Album"}, {65537, "Photo Album"}};
    for (const auto& [value, name] : cases)
        EXPECT_EQ(LoadString(AppearanceOf(value).name), name) << value;
    for (int value = 0; value <= 20; ++value)
        EXPECT_EQ(static_cast<int>(AppearanceOf(value).type), value);
    EXPECT_EQ(SelectableAppearances().size(), 20U);
}

TEST(Appearance, EachHasAPageAndACoverOfItsOwnWithoutGaps)
{
    QList<QImage> seen;
    for (const Appearance& appearance : AllAppearances()) {
        SCOPED_TRACE(appearance.art);
        const QImage page = Page(appearance.type, TwoByTwo(ViewSize::Medium), 1.25);
        const QImage cover = Painted(kCoverSize, 2, [&](QPainter& painter) {
            DrawAlbumCover(painter, appearance, {}, "Rome", false);
        });
        EXPECT_FALSE(HasGaps(page));
        EXPECT_FALSE(HasGaps(cover));
        EXPECT_FALSE(seen.contains(page) || seen.contains(cover));
        seen << page << cover;
    }
}

TEST(Appearance, RepaintingInPiecesGivesTheSamePage)
{
    const PageLayout layout = TwoByTwo(ViewSize::Large);
    for (const AlbumType type : {AlbumType::Binder, AlbumType::FilmStrip, AlbumType::CorkBoard}) {
        const QImage pieces = Painted(layout.client.size(), 1, [&](QPainter& painter) {
            for (const QRect exposed :
                 {QRect(0, 0, 660, 31), QRect(0, 31, 315, 409), QRect(315, 31, 345, 409)})
                DrawPage(painter, AppearanceOf(type), layout, exposed);
        });
        EXPECT_TRUE(pieces == Page(type, layout)) << AppearanceOf(type).art;
    }
}

TEST(Appearance, FilmRunsThroughEmptyRowsButCardsLieOnlyUnderPictures)
{
    const PageLayout layout = TwoByTwo(ViewSize::Medium);
    const QImage film = Page(AlbumType::FilmStrip, layout);
    EXPECT_EQ(film.pixel(659, 300), kBlack);
    EXPECT_EQ(film.pixel(659, 400), kWhite);

    const QImage board = Page(AlbumType::Cedar, layout);
    EXPECT_EQ(board.pixel(17, 25), kWhite);
    EXPECT_EQ(board.pixel(312, 218), kWhite);
    for (const QPoint outside : {QPoint(16, 100), QPoint(313, 100), QPoint(100, 24), QPoint(500, 100)})
        EXPECT_NE(board.pixel(outside), kWhite);
}

TEST(Appearance, OnlyPhotoAlbumAndCorkBoardFastenPicturesAndNeverSmallOnes)
{
    const QImage blank = Painted({660, 440}, 1, [](QPainter&) {});
    for (const Appearance& appearance : AllAppearances()) {
        for (const ViewSize size : {ViewSize::Small, ViewSize::Medium, ViewSize::Large}) {
            const QImage image = Painted(blank.size(), 1, [&](QPainter& painter) {
                DrawFasteners(painter, appearance, TwoByTwo(size));
            });
            const bool fastens =
                appearance.type == AlbumType::PhotoAlbum || appearance.type == AlbumType::CorkBoard;
            EXPECT_EQ(image != blank, fastens && size != ViewSize::Small) << appearance.art;
        }
    }
}

} // namespace
} // namespace tessaly
