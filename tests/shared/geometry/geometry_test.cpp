#include "shared/geometry/page_fractions.h"
#include "shared/geometry/pic_tracker.h"
#include "shared/geometry/zoom.h"
#include "tests/kit/kit.h"

namespace tessaly {
namespace {

TEST(PageFractions, PlaceARectangleOnAnyPage)
{
    const QRect page(10, 20, 100, 200);
    const PageFractions fractions = ToPageFractions({35, 70, 50, 50}, page);
    EXPECT_TRUE(SamePageFractions(fractions, {.left = 0.25, .right = 0.75, .top = 0.25, .bottom = 0.5}));
    EXPECT_FALSE(SamePageFractions(fractions, {.left = 0.25, .right = 0.75, .top = 0.25, .bottom = 0.51}));
    EXPECT_EQ(ToDeviceRect(fractions, page), QRect(35, 70, 50, 50));
    EXPECT_EQ(ToDeviceRect(fractions, {0, 0, 10, 5}), QRect(3, 1, 5, 2)) << "each edge is rounded";
}

TEST(PageFractions, AreStoredAsFourDoubles)
{
    const PageFractions fractions{.left = 0.25, .right = 0.75, .top = 0.5, .bottom = 1};
    const QByteArray block =
        QByteArray::fromHex("000000000000d03f 000000000000e83f 000000000000e03f 000000000000f03f");
    EXPECT_EQ(PackPageFractions(fractions), block);
    EXPECT_TRUE(SamePageFractions(UnpackPageFractions(block).value(), fractions));
    EXPECT_FALSE(UnpackPageFractions(block.left(31)));
    EXPECT_FALSE(UnpackPageFractions(QByteArray(32, '\xff'))) << "not a number";
}

TEST(Zoom, SnapsToTheBorderAndKeepsOutsidePointsOutside)
{
    EXPECT_EQ(Zoom(-3).Revert(QRect(1, 1, 32, 31), {101, 99}), QRect(3, 3, 98, 93));
    EXPECT_EQ(Zoom(16).Revert(QPoint(-1, 31)), QPoint(-1, 1));
}

QRect Drag(RectTracker& tracker, QPoint from, QPoint to)
{
    if (!tracker.BeginTrack(from))
        tracker.BeginRubberBand(from);
    tracker.DragTo(to);
    tracker.Finish();
    return tracker.Rect();
}

TEST(RectTracker, KeepsItsMinimumSizeAndCanBeCancelled)
{
    RectTracker tracker({.minimumSize = QSize(16, 16)});
    tracker.SetRect({10, 10, 60, 60});
    EXPECT_EQ(Drag(tracker, {11, 11}, {200, 200}), QRect(54, 54, 16, 16));

    ASSERT_TRUE(tracker.BeginTrack({54, 54}));
    tracker.DragTo({0, 0});
    tracker.Cancel();
    EXPECT_EQ(tracker.Rect(), QRect(54, 54, 16, 16));
}

TEST(PicTracker, StaysOnThePictureAndTheGrid)
{
    const struct {
        const char* what;
        int step;
        QPoint origin, from, to;
        QRect expected;
    } cases[] = {
        {"a sized edge is cut down to the grid", 10, {}, {20, 50}, {37, 50}, {30, 20, 50, 60}},
        {"sizing stops at the visible area", 1, {}, {79, 79}, {500, 500}, {20, 20, 80, 80}},
        {"moving stops at the picture's edge", 1, {}, {50, 50}, {500, -500}, {90, 0, 60, 60}},
        {"an edge may cross its opposite", 1, {}, {79, 50}, {4, 50}, {5, 20, 15, 60}},
        {"a half-hidden pixel is out of reach", 10, {4, 0}, {20, 50}, {-50, 50}, {6, 20, 70, 60}},
        {"a rubber band in any direction", 1, {}, {95, 95}, {85, 60}, {85, 60, 10, 35}},
        {"an empty rubber band is refused", 1, {}, {95, 95}, {95, 60}, {20, 20, 60, 60}},
    };
    for (const auto& test : cases) {
        CPicTracker tracker;
        tracker.SetRect({20, 20, 60, 60});
        tracker.SetBounds({0, 0, 100, 100}, {-test.origin, QSize(150, 150)});
        tracker.SetConstraints(test.step, test.origin);
        EXPECT_EQ(Drag(tracker, test.from, test.to), test.expected) << test.what;
    }
}

} // namespace
} // namespace tessaly
