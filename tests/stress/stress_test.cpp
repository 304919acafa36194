// Programs are killed in the middle of their work, and disks fill, without a picture being lost. A short run
// by default. For a long one: TESSALY_STRESS_ROUNDS=500 ./test.sh -R Stress --timeout 3600.
// TESSALY_STRESS_SEED replays a run's choices for as long as the library comes out of each round the same,
// TESSALY_STRESS_VERBOSE prints what each worker said, and TESSALY_STRESS_DISK=limit makes the disk that
// fills a limit on file sizes even where a tmpfs could be mounted.

#include "tests/kit/kit.h"
#include "tests/stress/small_disk.h"
#include "tests/stress/stress_run.h"

#include <QFileInfo>

#include <cmath>
#include <iostream>

namespace tessaly::stress {
namespace {

using namespace std::chrono_literals;

constexpr int kDefaultRounds = 20;
constexpr double kMostRoomExponent = 20;
constexpr double kFewestCopies = 0.8, kMostCopies = 2.5;

int Rounds()
{
    const int rounds = qEnvironmentVariableIntValue("TESSALY_STRESS_ROUNDS");
    return rounds > 0 ? rounds : kDefaultRounds;
}

qint64 LibrarySize(const QString& path)
{
    return QFileInfo(path).size() + QFileInfo(path + "-wal").size();
}

unsigned Seed()
{
    bool given = false;
    const unsigned seed = qEnvironmentVariable("TESSALY_STRESS_SEED").toUInt(&given);
    return given ? seed : std::random_device()();
}

class Stress : public testing::Test {
protected:
    Stress() : m_seed(Seed())
    {
        testkit::UseSessionBus();
        std::cout << "seed " << m_seed << " (TESSALY_STRESS_SEED replays it), " << Rounds() << " rounds"
                  << std::endl;
    }

    void ExpectNoFaults(int round, const QStringList& faults)
    {
        EXPECT_TRUE(faults.isEmpty()) << "round " << round << " of seed " << m_seed << ":\n"
                                      << faults.join('\n').toStdString();
    }

    unsigned m_seed;
};

TEST_F(Stress, NothingIsLostWhenProgramsAreKilledMidWork)
{
    StressRun run(testkit::HomePath("stress"), m_seed);
    for (int round = 1; round <= Rounds(); ++round)
        ExpectNoFaults(round, run.RunRound(round, run.Plan(Ending::Killed)));
    std::cout << run.Report().toStdString();
    EXPECT_GT(run.OthersWrites(), 0);
    EXPECT_EQ(run.OthersDied(), 0);
}

TEST_F(Stress, NothingIsLostWhenTheDiskFills)
{
    SmallDisk disk(testkit::HomePath("small disk"));
    std::cout << "the disk that fills is " << disk.Kind().toStdString() << std::endl;
    StressRun run(testkit::HomePath("small disk/stress"), m_seed);
    // Spread evenly over the orders of magnitude, from a byte to a megabyte, so that work fails at every
    // step. Optimizing refuses to start without room for a copy of the library, so it gets about that much.
    std::uniform_real_distribution<double> roomExponent(0, kMostRoomExponent);
    std::uniform_real_distribution<double> copies(kFewestCopies, kMostCopies);
    std::bernoulli_distribution killed(0.5);
    for (int round = 1; round <= Rounds(); ++round) {
        RoundPlan plan = run.Plan(killed(run.Random()) ? Ending::Killed : Ending::ByItself);
        const double room = plan.operation == Operation::Optimize
                                ? static_cast<double>(LibrarySize(run.LibraryPath())) * copies(run.Random())
                                : std::exp2(roomExponent(run.Random()));
        plan.environment = disk.Squeeze(static_cast<qint64>(room), run.LibraryPath());
        ExpectNoFaults(round, run.RunRound(round, std::move(plan), [&] { disk.Release(); }));
    }
    std::cout << run.Report().toStdString();
    EXPECT_EQ(run.OthersDied(), 0);
}

} // namespace
} // namespace tessaly::stress
