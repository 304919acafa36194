#pragma once

// Rounds of work on one library, each in a worker process that may be killed with SIGKILL at a random
// moment, while an album program and a second worker use the same library. After each round the library is
// checked against what it held before.

#include "tests/kit/processes.h"
#include "tests/stress/census.h"

#include <map>
#include <memory>
#include <random>

namespace tessaly::stress {

enum class Operation { Import, Move, Sort, SaveBack, Restore, Optimize };
inline constexpr int kOperationCount = 6;

struct Tally {
    int rounds = 0;
    int killed = 0;    ///< still at work when it was killed
    int succeeded = 0; ///< finished and reported success
    int failed = 0;    ///< finished and reported a failure, as on a full disk
    int faulty = 0;    ///< rounds after which the library broke a rule
};

/// A worker is killed at a random moment of its work, or left to end by itself.
enum class Ending { Killed, ByItself };

/// How a round ends: with SIGKILL after a random delay, or by itself on a disk that is about to be full.
struct RoundPlan {
    Operation operation;
    QStringList arguments;
    std::optional<std::chrono::milliseconds> killAfter;
    bool killOthers = false; ///< the other programs die at the same moment
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

class StressRun {
public:
    /// Makes the library, its linked files, the files to import and an archive below `root`.
    StressRun(const QString& root, unsigned seed);
    ~StressRun();

    const QString& LibraryPath() const { return m_library; }
    std::mt19937& Random() { return m_random; }

    /// A random piece of work. Kills fall anywhere between the start and a little after the time that
    /// this operation has usually taken so far.
    RoundPlan Plan(Ending ending);
    /// Runs it and answers the faults found afterwards.
    QStringList RunRound(int round, RoundPlan plan, const std::function<void()>& beforeCheck = {});

    /// How many pictures the other worker has described so far: proof that it got to write.
    int OthersWrites() const;
    /// How often the other programs ended without being killed.
    int OthersDied() const { return m_othersDied; }
    /// The figures by operation, and how often the other programs had to be started again.
    QString Report() const;

private:
    void KeepOthersRunning();
    QStringList Compare(const RoundPlan& plan, const Census& before, const Census& after,
                        const QHash<QString, QByteArray>& files);

    QString m_library;
    QString m_files;
    QString m_archive;
    QString m_main, m_other, m_busy;
    QStringList m_incoming;
    std::mt19937 m_random;
    QHash<QString, QByteArray> m_fileChecksums;
    std::map<Operation, Tally> m_tallies;
    std::map<Operation, std::chrono::milliseconds> m_durations;
    std::unique_ptr<testkit::ChildProcess> m_browser, m_album;
    bool m_othersKilled = false;
    int m_restarts = 0;
    int m_othersDied = 0;
};

} // namespace tessaly::stress
