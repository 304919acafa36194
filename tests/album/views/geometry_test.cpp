#include "album/views/page_geometry.h"
#include "album/views/paging.h"
#include "album/views/strip_geometry.h"
#include "tests/kit/kit.h"

namespace tessaly {
namespace {

constexpr int kLine = 14;
constexpr QSize kClient(660, 442);

TEST(PageGeometry, SmallFillsTheWindowRowByRowWithAtLeastOneCell)
{
    const PageGeometry page(ViewSize::Small, PageKind::AlbumPage, kClient, kLine);
    EXPECT_EQ(QSize(page.Columns(), page.Rows()), QSize(5, 3));
    EXPECT_EQ(page.GetCellRect(6), QRect(152, 157, 115, 125));
    EXPECT_EQ(page.GetPictureRect(0), QRect(42, 39, 105, 83));
    EXPECT_EQ(page.GetCaptionRect(0), QRect(37, 128, 115, 29));
    EXPECT_EQ(page.HitTest({152, 157}).slot, 6);
    EXPECT_EQ(page.HitTest({60, 140}).area, HitArea::Caption);
    for (const QPoint outside : {QPoint(36, 60), QPoint(60, 31), QPoint(612, 60), QPoint(60, 407)})
        EXPECT_EQ(page.HitTest(outside).area, HitArea::Nothing);

    EXPECT_EQ(PageGeometry(ViewSize::Small, PageKind::TiledBoard, kClient, kLine).GetCaptionRect(0),
              QRect(40, 126, 109, 29));
    EXPECT_EQ(PageGeometry(ViewSize::Small, PageKind::AlbumPage, {10, 10}, kLine).PageSize(), 1);
}

TEST(PageGeometry, MediumFillsAnAlbumPageByColumnAndTheOthersByRowInAnyWindow)
{
    const PageGeometry album(ViewSize::Medium, PageKind::AlbumPage, {2000, 90}, kLine);
    EXPECT_EQ(album.GetCellRect(2), QRect(330, 22, 330, 198));
    EXPECT_EQ(album.HitTest({500, 60}).slot, 2);
    EXPECT_EQ(album.ArrowStep(Qt::Key_Right), 2);
    EXPECT_EQ(album.ArrowStep(Qt::Key_Up), -1);
    EXPECT_EQ(album.GetPictureRect(0), QRect(68, 30, 193, 138));
    EXPECT_EQ(album.GetCaptionRect(0), QRect(32, 176, 266, 44));
    EXPECT_EQ(album.GetPartRect(Indicator::Sound, 0), QRect(268, 108, 20, 20));
    EXPECT_EQ(album.GetPartRect(Indicator::Open, 0), QRect(268, 128, 20, 20));
    EXPECT_EQ(album.GetPartRect(Indicator::Properties, 0), QRect(268, 148, 20, 20));
    EXPECT_EQ(album.GetPartRect(Indicator::LinkedFile, 0), QRect(41, 148, 20, 20));

    for (const PageKind kind : {PageKind::FilmStrip, PageKind::TiledBoard}) {
        const PageGeometry page(ViewSize::Medium, kind, kClient, kLine);
        EXPECT_EQ(page.GetCellRect(2), QRect(0, 220, 330, 198));
        EXPECT_EQ(page.HitTest({500, 60}).slot, 1);
        EXPECT_EQ(page.ArrowStep(Qt::Key_Left), -1);
        EXPECT_EQ(page.ArrowStep(Qt::Key_Down), 2);
    }
}

TEST(PageGeometry, LargeGivesThePictureWhatTheFieldsLeave)
{
    const PageGeometry page(ViewSize::Large, PageKind::AlbumPage, kClient, kLine, kDataFields);
    EXPECT_EQ(page.GetCaptionRect(0), QRect(32, 260, 576, 11 * kLine + 2));
    EXPECT_EQ(page.GetPictureRect(0), QRect(183, 38, 294, 210));

    const PageGeometry low(ViewSize::Large, PageKind::AlbumPage, {660, 200}, kLine, kDataFields);
    EXPECT_TRUE(low.GetPictureRect(0).isEmpty());
    EXPECT_EQ(low.PageSize(), 1);
}

TEST(Paging, RefusesMovesThatLeadNowhere)
{
    using enum PageMove;
    EXPECT_EQ((Paging{8, 4, 0}.FirstAfter(Last)), 4);
    EXPECT_EQ((Paging{9, 4, 8}.FirstAfter(Previous)), 4);
    for (const PageMove move : {Next, Last})
        EXPECT_FALSE((Paging{8, 4, 4}.FirstAfter(move)));
    for (const PageMove move : {Previous, First})
        EXPECT_FALSE((Paging{8, 4, 0}.FirstAfter(move)));
    for (const PageMove move : {Previous, Next, First, Last})
        EXPECT_FALSE((Paging{0, 1, 0}.FirstAfter(move)));
}

TEST(StripGeometry, LeavesRoomForTheLibraryAndStaysInTheWorkArea)
{
    constexpr QSize kAround(8, 81);
    EXPECT_EQ(StripFrameRect({0, 0, 1920, 1050}, 100, 169, kAround), QRect(372, 100, 1548, 250));
    EXPECT_EQ(StripFrameRect({0, 0, 800, 600}, 500, 169, kAround), QRect(135, 350, 665, 250));
    EXPECT_EQ(StripFrameRect({0, 30, 640, 450}, 0, 169, kAround), QRect(0, 30, 640, 250));
    EXPECT_EQ(StripFrameRect({1920, 0, 1280, 200}, 50, 169, kAround), QRect(2292, 0, 908, 200));
}

} // namespace
} // namespace tessaly
