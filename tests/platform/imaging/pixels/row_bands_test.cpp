#include "platform/imaging/row_bands.h"
#include "tests/kit/kit.h"

#include <QSemaphore>
#include <QThreadPool>

#include <atomic>

namespace tessaly::imaging {
namespace {

constexpr QSize kLarge(6000, 4001);

void ExpectEachRowOnce()
{
    std::vector<std::atomic<int>> visits(kLarge.height());
    std::vector<int> percents;
    const auto progress = [&, caller = QThread::currentThread()](int percent) {
        EXPECT_EQ(QThread::currentThread(), caller);
        percents.push_back(percent);
    };
    ForEachRowBand(kLarge, progress, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            ++visits.at(y);
    });
    EXPECT_EQ(std::count(visits.begin(), visits.end(), 1), kLarge.height());
    EXPECT_TRUE(std::ranges::is_sorted(percents));
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
}

TEST(RowBands, FinishWhetherThePoolIsIdleOrFull)
{
    ExpectEachRowOnce();

    QThreadPool& pool = *QThreadPool::globalInstance();
    QSemaphore gate;
    for (int i = 0; i < pool.maxThreadCount(); ++i) {
        pool.start([&] {
            gate.acquire();
            ExpectEachRowOnce();
        });
    }
    ExpectEachRowOnce();
    gate.release(pool.maxThreadCount());
    pool.waitForDone();
}

TEST(RowBands, FailuresOfAnyThreadReachTheCaller)
{
    const auto failLate = [](int top, int) {
        if (top > 2000)
            throw std::bad_alloc();
    };
    EXPECT_THAT([&] { ForEachRowBand(kLarge, {}, failLate); },
                testing::Throws<Failure>(testing::Property(&Failure::GetStatus, Status::NoMemory)));
}

} // namespace
} // namespace tessaly::imaging
