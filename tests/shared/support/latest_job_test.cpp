#include "shared/support/latest_job.h"

#include "shared/support/messages.h"
#include "tests/kit/kit.h"

#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

namespace tessaly {
namespace {

TEST(LatestJob, OnlyTheNewestRequestIsHeard)
{
    QSemaphore gate;
    std::vector<int> started;
    std::vector<int> stopped;
    std::vector<int> delivered;
    LatestJob job;
    for (const int number : {1, 2, 3}) {
        job.Start(
            [&, number](std::stop_token stop) {
                gate.acquire();
                started.push_back(number);
                if (stop.stop_requested())
                    stopped.push_back(number);
                ReportMessageText(QString::number(number));
                return number;
            },
            [&](int result) { delivered.push_back(result); });
    }
    gate.release(3);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !job.IsPending(); }, 60'000));
    EXPECT_THAT(started, testing::ElementsAre(1, 3));
    EXPECT_THAT(stopped, testing::ElementsAre(1));
    EXPECT_THAT(delivered, testing::ElementsAre(3));
    EXPECT_EQ(testkit::TakeMessages(), "3");
}

TEST(LatestJob, NothingIsDeliveredAfterCancellingOrDestruction)
{
    const auto work = [](std::stop_token) { return 1; };
    const auto deliver = [](int) { ADD_FAILURE() << "stale result"; };
    LatestJob cancelled;
    cancelled.Start(work, deliver);
    cancelled.Cancel();
    LatestJob().Start(work, deliver);

    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(cancelled.IsPending());
}

} // namespace
} // namespace tessaly
