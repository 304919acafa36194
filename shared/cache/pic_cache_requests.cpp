// Loading in the background. The main thread reads what is small and resolves links, a few milliseconds at a
// time; the pool reads what is large, decodes and shrinks. No more jobs are started than there are threads,
// so the others can still be reordered or withdrawn.

#include "platform/base/errors.h"
#include "platform/base/nested_dispatch.h"
#include "shared/cache/pic_cache.h"
#include "shared/cache/picture_source.h"
#include "shared/picture/progress_end.h"
#include "shared/support/messages.h"

#include <QDeadlineTimer>

#include <atomic>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

constexpr auto kSlice = 4ms;
constexpr auto kPostponement = 100ms;
constexpr qint64 kMaxMainThreadBytes = 256 << 10;

} // namespace

struct CPicCache::Job {
    /// In the order of their urgency: every cell gets its preview before any gets its sharp picture.
    enum class Step { Read, Preview, Decode };

    QString key;
    LoadPriority priority = LoadPriority::Visible;
    qint64 number = 0;
    Step step = Step::Read;
    PictureSource source;
    bool running = false;
    QDeadlineTimer notBefore;
    std::atomic<bool> withdrawn = false;

    auto Rank() const { return std::tuple(priority, step, number); }
};

void CPicCache::Request(const QString& key, LoadPriority priority)
{
    if (const CachedPicture* cached = m_pictures.Find(key); cached && !cached->provisional)
        return;
    JobPointer& job = m_jobs[key];
    if (!job) {
        job = std::make_shared<Job>();
        job->key = key;
        job->number = ++m_requestCount;
    }
    job->priority = priority;
    if (!job->running)
        m_startTimer.start(0);
}

void CPicCache::Withdraw(const QString& key)
{
    if (const JobPointer job = m_jobs.take(key))
        job->withdrawn = true;
}

void CPicCache::WithdrawAllExcept(const QStringList& keys)
{
    const QSet wanted(keys.begin(), keys.end());
    for (const QString& key : m_jobs.keys()) {
        if (!wanted.contains(key))
            Withdraw(key);
    }
}

void CPicCache::StartJobs()
{
    const QDeadlineTimer slice(kSlice);
    while (!m_resolvingLink && !m_jobs.isEmpty()) {
        const JobPointer job = NextJob();
        if (!job || slice.hasExpired())
            return m_startTimer.start(job ? 0ms : kPostponement);
        if (!Start(job))
            return;
    }
}

CPicCache::JobPointer CPicCache::NextJob() const
{
    JobPointer next;
    for (const JobPointer& job : m_jobs) {
        if (!job->running && job->notBefore.hasExpired() && (!next || job->Rank() < next->Rank()))
            next = job;
    }
    // Working ahead leaves threads free for the next page turn.
    const int threads = m_pool.maxThreadCount();
    const int allowed = next && next->priority == LoadPriority::Ahead ? (threads + 1) / 2 : threads;
    return m_runningCount < allowed ? next : nullptr;
}

bool CPicCache::Start(const JobPointer& job)
{
    if (job->step == Job::Step::Read) {
        const MessageCapture silence;
        try {
            // The main thread doesn't wait for another program's lock: the read is made again later.
            const sql::WithoutLockWait atOnce(m_database);
            job->source = ReadSource(m_database, job->key, m_options, kMaxMainThreadBytes);
        } catch (const DatabaseError&) {
            job->notBefore.setRemainingTime(kPostponement);
            return true;
        }
        const bool preview = job->source.HasPreview() && !m_pictures.Find(job->key);
        job->step = preview ? Job::Step::Preview : Job::Step::Decode;
    }
    if (job->step == Job::Step::Decode && job->source.NeedsLinkedFile()) {
        // The middle of another command is no time to ask about a file or to rewrite links.
        if (NestedDispatch::IsActive() && !job->source.LinkedFileIsInPlace()) {
            job->notBefore.setRemainingTime(kPostponement);
            return true;
        }
        if (!ResolveLink(job->source))
            return false;
    }
    if (!job->withdrawn)
        RunOnPool(job);
    return true;
}

void CPicCache::RunOnPool(const JobPointer& job)
{
    job->running = true;
    ++m_runningCount;
    m_pool.start([this, job, options = m_options] {
        const auto stopWhenWithdrawn = [&job](int percent) {
            if (job->withdrawn && percent != kProgressEnded)
                throw imaging::Failure(imaging::Status::Stopped);
        };
        // The placeholder tells of a failure; a box for each would make paging a stream of boxes.
        const MessageCapture silence;
        std::optional<CachedPicture> cached;
        try {
            cached = job->step == Job::Step::Preview ? DecodePreview(job->source, options)
                                                     : DecodeSource(job->source, options, stopWhenWithdrawn);
        } catch (const DatabaseError&) {
            // Another program's lock kept a large picture from being read: that is made again later.
        }
        QMetaObject::invokeMethod(
            this, [this, job, cached] { cached ? Finish(job, *cached) : Postpone(job); },
            Qt::QueuedConnection);
    });
}

void CPicCache::Postpone(const JobPointer& job)
{
    job->running = false;
    --m_runningCount;
    job->notBefore.setRemainingTime(kPostponement);
    m_startTimer.start(0);
}

void CPicCache::Finish(const JobPointer& job, const CachedPicture& cached)
{
    job->running = false;
    --m_runningCount;
    m_startTimer.start(0);
    if (job->withdrawn)
        return;

    if (cached.provisional) {
        job->step = Job::Step::Decode;
        if (cached.error != PicLoadError::None || m_pictures.Find(job->key))
            return;
    } else {
        m_jobs.remove(job->key);
    }
    m_pictures.Insert(job->key, cached);
    emit PictureReady(job->key);
}

} // namespace tessaly
