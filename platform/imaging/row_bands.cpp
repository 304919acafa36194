#include "platform/imaging/row_bands.h"

#include "platform/base/main_thread.h"
#include "platform/imaging/awaited_work.h"

#include <QSemaphore>
#include <QThreadPool>

#include <atomic>
#include <mutex>

namespace tessaly::imaging {
namespace {

constexpr int kPixelsPerBand = 1 << 18;

/// Hands out bands to whichever thread asks next.
class BandQueue {
public:
    BandQueue(int rows, int bandRows, const BandWork& work) : m_work(work), m_rows(rows), m_bandRows(bandRows)
    {
    }

    int BandCount() const { return (m_rows - 1) / m_bandRows + 1; }

    void Drain(const Progress& progress) noexcept
    {
        try {
            for (int band = m_next++; band < BandCount(); band = m_next++) {
                const int top = band * m_bandRows;
                if (progress)
                    progress(static_cast<int>(qint64{top} * 100 / m_rows));
                m_work(top, top + std::min(m_bandRows, m_rows - top));
            }
        } catch (const std::bad_alloc&) {
            Fail(std::make_exception_ptr(Failure(Status::NoMemory)));
        } catch (...) {
            Fail(std::current_exception());
        }
    }

    void RethrowFailure() const
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

private:
    void Fail(std::exception_ptr failure)
    {
        m_next = BandCount();
        const std::scoped_lock lock(m_failureMutex);
        if (!m_failure)
            m_failure = std::move(failure);
    }

    const BandWork& m_work;
    const int m_rows;
    const int m_bandRows;
    std::atomic<int> m_next = 0;
    std::mutex m_failureMutex;
    std::exception_ptr m_failure;
};

} // namespace

void ForEachRowBand(QSize size, const Progress& progress, const BandWork& work)
{
    if (!size.isEmpty())
        ForEachStripe(size.height(), std::max(1, kPixelsPerBand / size.width()), progress, work);
}

void ForEachStripe(int rows, int bandRows, const Progress& progress, const BandWork& work)
{
    Q_ASSERT(rows > 0 && bandRows > 0);
    if (progress)
        progress(0);

    BandQueue queue(rows, bandRows, work);
    QThreadPool& pool = *QThreadPool::globalInstance();
    // For any other work the pool is already busy with one picture for each thread.
    const bool awaited = IsMainThread() || AwaitedWork::IsOnThisThread();
    const int wanted = awaited ? std::min(queue.BandCount(), pool.maxThreadCount()) - 1 : 0;
    const auto finished = std::make_shared<QSemaphore>();
    const auto help = [&queue, finished] {
        queue.Drain({});
        finished->release();
    };
    int helpers = 0;
    while (helpers < wanted && pool.tryStart(help))
        ++helpers;

    queue.Drain(progress);
    finished->acquire(helpers);
    queue.RethrowFailure();
    if (progress)
        progress(100);
}

} // namespace tessaly::imaging
