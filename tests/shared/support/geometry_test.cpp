#include "shared/support/geometry.h"
#include "tests/kit/kit.h"

namespace tessaly {
namespace {

TEST(Geometry, FitsKeepProportionsAndSigns)
{
    EXPECT_EQ(FitSizeInside({400, 300}, {100, 100}), QSize(300, 300));
    EXPECT_EQ(FitSizeAround({400, 300}, {100, 100}), QSize(400, 400));
    EXPECT_EQ(FitSizeInside({200, 143}, {480, 640}), QSize(107, 143));
    EXPECT_EQ(FitSizeInside({-400, -300}, {200, 100}), QSize(-400, -200));
    EXPECT_EQ(FitSizeInside({400, 300}, {0, 100}), QSize(400, 300));
    EXPECT_EQ(FitSizeInside({100000, 100000}, {60000, 30000}), QSize(100000, 50000));
}

} // namespace
} // namespace tessaly
