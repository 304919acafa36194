#pragma once

#include "shared/cache/cached_picture.h"
#include "shared/cache/picture_lru.h"

#include <QThreadPool>
#include <QTimer>

#include <memory>

namespace tessaly {

class LibraryDatabase;
struct PictureSource;

enum class MarkUsed { No, Yes };

enum class LoadPriority {
    Visible, ///< on the screen now
    Ahead,   ///< may be wanted next
};

/// The decoded pictures of one database by their ids, within a memory budget. For the main thread.
///
/// A view paints what Lookup gives, calls Request for every picture it shows, and repaints on PictureReady.
/// Pictures are handed out by value, so they outlive their entries. The cache may be destroyed at any time,
/// even under one of its own questions, but before its database.
class CPicCache : public QObject {
    Q_OBJECT

public:
    /// A twentieth of the machine's memory.
    static qint64 DefaultBudget();

    explicit CPicCache(LibraryDatabase& database, qint64 budget = DefaultBudget());
    ~CPicCache() override;

    /// Other options than the present ones empty the cache and withdraw all requests.
    void SetDisplayOptions(const DisplayOptions& options);
    const DisplayOptions& GetDisplayOptions() const { return m_options; }

    /// Loads the picture now if it is missing, which may ask the user: not for paintEvent. While such a
    /// question is open, the answer is an empty picture without an error.
    CachedPicture GetPicture(const QString& key);
    /// Never loads.
    std::optional<CachedPicture> Lookup(const QString& key, MarkUsed mark = MarkUsed::Yes);

    /// Has the picture loaded in the background, unless the cache holds it. Only takes a note, so it may be
    /// called from paintEvent. Asking again sets the priority; within a priority, the first come first.
    /// A failure queues no message: the entry carries its error.
    void Request(const QString& key, LoadPriority priority = LoadPriority::Visible);
    bool IsRequested(const QString& key) const { return m_jobs.contains(key); }
    void Withdraw(const QString& key);
    /// For turning the page: work on the pictures that are still wanted goes on.
    void WithdrawAllExcept(const QStringList& keys = {});

    qsizetype GetCount() const { return m_pictures.Count(); }
    bool IsNearlyFull() const { return m_pictures.IsNearlyFull(); }

    /// These withdraw the requests too, whose results would be stale.
    void Remove(const QString& key);
    /// Also forgets which disks and files the user has called missing.
    void RemoveAll();
    /// Removes the picture if the database holds data with this CRC-32; 0 stands for any data.
    bool DropIfStored(const QString& key, std::uint32_t pictureChecksum, std::uint32_t thumbnailChecksum);

signals:
    /// Lookup has something new for a requested picture: the picture, its error, or a provisional picture,
    /// after which the signal comes again.
    void PictureReady(const QString& key);

private:
    struct Job;
    using JobPointer = std::shared_ptr<Job>;

    void Clear();
    CachedPicture WithPlaceholder(CachedPicture cached);
    /// False when the cache was destroyed meanwhile.
    [[nodiscard]] bool ResolveLink(PictureSource& source);

    void StartJobs();
    JobPointer NextJob() const;
    /// False when the cache was destroyed meanwhile.
    [[nodiscard]] bool Start(const JobPointer& job);
    void RunOnPool(const JobPointer& job);
    void Finish(const JobPointer& job, const CachedPicture& cached);
    /// The job's work is to be made again a moment later.
    void Postpone(const JobPointer& job);

    LibraryDatabase& m_database;
    DisplayOptions m_options;
    PictureLru m_pictures;
    CPicture m_placeholder; ///< drawn when it is first needed
    bool m_resolvingLink = false;

    QHash<QString, JobPointer> m_jobs;
    qint64 m_requestCount = 0;
    int m_runningCount = 0;
    QTimer m_startTimer;
    /// Not the global pool: Qt's own image scaling waits for that one while it paints.
    QThreadPool m_pool;
};

} // namespace tessaly
