#include "tests/stress/stress_run.h"

#include "interfaces/album.h"
#include "platform/base/folders.h"
#include "shared/archive/archive_writer.h"
#include "tests/kit/folders.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/pictures/pictures.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <iostream>

#include <sys/prctl.h>

namespace tessaly::stress {
namespace {

using namespace std::chrono_literals;

constexpr int kLinkedPictures = 6;
constexpr int kStoredPictures = 24;
constexpr int kBusyPictures = 10;
constexpr int kIncomingFiles = 24;
/// Large enough that a stored picture takes two or three segments.
constexpr QSize kPictureSize{1280, 960};
constexpr int kQuality = 90;
constexpr int kMarkSize = 16;
constexpr int kMostFilesImported = 10;
constexpr int kMostPicturesMoved = 12;
constexpr int kFieldCount = 9;
/// In one round of so many the other programs are killed too.
constexpr int kOthersKilledOnceIn = 8;
/// Until an operation has been timed.
constexpr std::chrono::milliseconds kFirstGuess{400};
/// Kills fall over the whole of the usual work, and a few after it.
constexpr double kPastTheEnd = 1.2;
/// Work that a full disk makes fail still ends; one that doesn't within this has hung.
constexpr auto kWorkPatience = 60s;

/// What the worker prints as it begins.
constexpr char kWorkStarts[] = "working\n";

constexpr std::array<const char*, kOperationCount> kNames{"import",   "move",    "sort",
                                                          "saveback", "restore", "optimize"};

QString NameOf(Operation operation)
{
    return kNames.at(static_cast<std::size_t>(operation));
}

/// Ends with the test program, however that ends.
void SetUpChild(QProcess& process)
{
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

/// The photo with a mark of its own, so that every picture has other bytes. Making a photo takes longer.
QImage Variant(QImage photo, int number)
{
    QPainter(&photo).fillRect(QRect(number * kMarkSize, 0, kMarkSize, kMarkSize), Qt::black);
    return photo;
}

QString SavePhoto(const QImage& photo, const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    if (!photo.save(path, "JPEG", kQuality))
        throw std::runtime_error("can't write " + path.toStdString());
    return path;
}

QStringList Shuffled(QStringList items, std::mt19937& random)
{
    std::ranges::shuffle(items, random);
    return items;
}

/// A line for each round, and what the worker said where the round found a fault or the run is verbose.
void PrintRound(int round, const RoundPlan& plan, bool killed, const QProcess& worker, const QByteArray& said,
                bool faulty)
{
    std::cout << "round " << round << ": " << plan.arguments.first().toStdString()
              << (killed ? QString(" killed after %1 ms").arg(plan.killAfter ? plan.killAfter->count() : 0)
                         : QString(" ended with %1").arg(worker.exitCode()))
                     .toStdString()
              << std::endl;
    if (faulty || qEnvironmentVariableIsSet("TESSALY_STRESS_VERBOSE"))
        std::cout << "  " << plan.arguments.join(' ').toStdString()
                  << "\n  worker said: " << said.toStdString() << std::endl;
}

} // namespace

StressRun::StressRun(const QString& root, unsigned seed)
    : m_library(QDir(root).filePath("Library/Tessaly.mdb")), m_files(QDir(root).filePath("Pictures")),
      m_archive(QDir(root).filePath("Trip.tsa")), m_random(seed)
{
    testkit::TestLibrary library(m_library);
    m_main = library.AddAlbum("Main");
    m_other = library.AddAlbum("Other");
    m_busy = library.AddAlbum("Busy");
    library.AddDeletedPicturesAlbum();
    const QImage photo = testkit::PhotoBitmap(kPictureSize).Image();
    for (int number = 0; number < kLinkedPictures; ++number) {
        library.AddLinkedPicture(
            m_main,
            SavePhoto(Variant(photo, number), QDir(m_files).filePath(QString("linked %1.jpg").arg(number))));
    }
    for (int number = 0; number < kStoredPictures; ++number) {
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        Variant(photo, kLinkedPictures + number).save(&bytes, "JPEG", kQuality);
        library.AddPicture(m_main, testkit::PictureOfBytes(bytes.data(), PicStorage::Jpeg),
                           {.name = QString("Stored %1").arg(number)});
    }
    for (int number = 0; number < kBusyPictures; ++number)
        library.AddStoredPicture(m_busy, QString("Busy %1").arg(number), kPictureSize, Qt::darkCyan);
    for (int number = 0; number < kIncomingFiles; ++number) {
        m_incoming << SavePhoto(Variant(photo, kLinkedPictures + kStoredPictures + number),
                                QDir(m_files).filePath(QString("incoming/%1.jpg").arg(number)));
    }
    SaveAlbumArchive(library.Database(), m_busy, m_archive, ExternalFiles::Load);
    m_fileChecksums = FileChecksums(m_files);
}

StressRun::~StressRun() = default;

void StressRun::KeepOthersRunning()
{
    const auto ended = [this](const std::unique_ptr<testkit::ChildProcess>& program, const char* name) {
        if (!program)
            return true;
        if (program->state() == QProcess::Running)
            return false;
        if (!m_othersKilled) {
            ++m_othersDied;
            std::cout << "  the " << name << " ended by itself with " << program->exitCode() << std::endl;
        }
        ++m_restarts;
        return true;
    };
    if (ended(m_browser, "browser")) {
        m_browser = std::make_unique<testkit::ChildProcess>(testkit::ToolPath("tests_stress_worker"),
                                                            QStringList{"browse", m_library, m_busy});
    }
    if (ended(m_album, "album program")) {
        m_album = std::make_unique<testkit::ChildProcess>(InstalledFile("album"), QStringList{"/Automation"});
        const automation::AlbumProxy proxy("org.velmora.Tessaly.Album.p" +
                                           QString::number(m_album->processId()));
        if (testkit::WaitUntil([&] { return proxy.IsRunning(); }))
            proxy.LoadAlbum(m_library, m_other, false);
    }
    m_othersKilled = false;
}

RoundPlan StressRun::Plan(Ending ending)
{
    const Census census = TakeCensus(m_library);
    const auto pick = [this](qsizetype count) { return static_cast<qsizetype>(m_random() % count); };
    auto operation = static_cast<Operation>(pick(kOperationCount));
    QStringList arguments{NameOf(operation), m_library};

    QString from = pick(2) ? m_main : m_other, to = from == m_main ? m_other : m_main;
    if (census.PicturesOf(from).isEmpty())
        std::swap(from, to);
    const QStringList pictures = census.PicturesOf(from);
    if (pictures.isEmpty() && (operation == Operation::Move || operation == Operation::SaveBack))
        operation = Operation::Optimize, arguments = QStringList{NameOf(operation), m_library};

    switch (operation) {
    case Operation::Import:
        arguments << m_main << (pick(2) ? "store" : "link");
        for (qsizetype count = 1 + pick(kMostFilesImported); count > 0; --count)
            arguments << m_incoming[pick(m_incoming.size())];
        break;
    case Operation::Move:
        arguments << from << to
                  << Shuffled(pictures, m_random)
                         .mid(0, 1 + pick(std::min<qsizetype>(kMostPicturesMoved, pictures.size())));
        break;
    case Operation::Sort:
        arguments << from << QString::number(pick(kFieldCount)) << QString::number(pick(2));
        break;
    case Operation::SaveBack:
        arguments << pictures[pick(pictures.size())];
        break;
    case Operation::Restore:
        arguments << m_archive;
        break;
    case Operation::Optimize:
        break;
    }
    std::optional<std::chrono::milliseconds> killAfter;
    if (ending == Ending::Killed) {
        const auto typical = m_durations.contains(operation) ? m_durations[operation] : kFirstGuess;
        // A fraction of the typical time, so that each round draws as many numbers whatever the timings.
        const double fraction = std::uniform_real_distribution<double>(0, kPastTheEnd)(m_random);
        killAfter =
            std::chrono::milliseconds(static_cast<qint64>(fraction * static_cast<double>(typical.count())));
    }
    const bool killOthers = killAfter && pick(kOthersKilledOnceIn) == 0;
    return {operation, arguments, killAfter, killOthers};
}

QStringList StressRun::RunRound(int round, RoundPlan plan, const std::function<void()>& beforeCheck)
{
    KeepOthersRunning();
    Tally& tally = m_tallies[plan.operation];
    ++tally.rounds;
    QStringList faults;
    try {
        const Census before = TakeCensus(m_library);

        QProcess worker;
        SetUpChild(worker);
        worker.setProcessEnvironment(plan.environment);
        worker.setProcessChannelMode(QProcess::MergedChannels);
        worker.start(testkit::ToolPath("tests_stress_worker"), plan.arguments);
        if (!worker.waitForStarted())
            return {"the worker can't be started: " + worker.errorString()};
        // The clock starts with the work, once Qt is up.
        QByteArray said;
        while (!said.contains(kWorkStarts) &&
               worker.waitForReadyRead(static_cast<int>(std::chrono::milliseconds(kWorkPatience).count())))
            said += worker.readAll();
        QElapsedTimer duration;
        duration.start();
        // waitForFinished() answers false for a worker that has ended already, too.
        const auto stillRunningAfter = [&](std::chrono::milliseconds wait) {
            worker.waitForFinished(static_cast<int>(wait.count()));
            return worker.state() != QProcess::NotRunning;
        };
        bool killed = plan.killAfter && stillRunningAfter(*plan.killAfter);
        if (!killed && stillRunningAfter(kWorkPatience)) {
            faults << "the work hung";
            killed = true;
        }
        if (plan.killOthers) {
            m_othersKilled = true;
            m_browser->kill();
            m_album->kill();
            m_browser->waitForFinished();
            m_album->waitForFinished();
        }
        if (killed) {
            worker.kill(); // SIGKILL
            worker.waitForFinished();
            ++tally.killed;
        } else {
            // A moving average, which one slow run (a wait for a lock) doesn't spoil.
            const std::chrono::milliseconds took(duration.elapsed());
            const auto known = m_durations.find(plan.operation);
            m_durations[plan.operation] = known == m_durations.end() ? took : (known->second * 3 + took) / 4;
            ++(worker.exitStatus() == QProcess::NormalExit && worker.exitCode() == 0 ? tally.succeeded
                                                                                     : tally.failed);
        }
        if (beforeCheck)
            beforeCheck();

        const Census after = TakeCensus(m_library);
        const QHash<QString, QByteArray> files = FileChecksums(m_files);
        faults << Compare(plan, before, after, files);
        if (qEnvironmentVariableIsSet("TESSALY_STRESS_VERBOSE"))
            std::cout << "  pictures: " << before.pictures.size() << " -> " << after.pictures.size() << ", "
                      << after.segmentedBlobs << " blobs of several segments" << std::endl;
        m_fileChecksums = files;

        PrintRound(round, plan, killed, worker, said + worker.readAll(), !faults.isEmpty());
    } catch (const std::exception& exception) {
        faults << QString("the library can't be read: ") + exception.what();
    }
    if (!faults.isEmpty())
        ++tally.faulty;
    return faults;
}

QStringList StressRun::Compare(const RoundPlan& plan, const Census& before, const Census& after,
                               const QHash<QString, QByteArray>& files)
{
    // A broken rule is reported by the round that broke it.
    QStringList faults;
    for (const QString& fault : after.faults) {
        if (!before.faults.contains(fault))
            faults << fault;
    }
    const bool savedBack = plan.operation == Operation::SaveBack;
    const StoredPicture edited = savedBack ? before.pictures.value(plan.arguments.last()) : StoredPicture{};

    for (const auto& [picId, picture] : before.pictures.asKeyValueRange()) {
        if (!after.digests.contains(picture.digest) && !(savedBack && picture.digest == edited.digest))
            faults << QString("picture %1 of album %2 is gone").arg(picId, picture.albumId);
    }
    if (plan.operation == Operation::Sort) {
        const QString& albumId = plan.arguments[2];
        // One transaction: either nothing has moved, or everything has.
        if (after.orders[albumId] != before.orders[albumId]) {
            if (const auto unsorted = FindUnsorted(m_library, albumId, plan.arguments[3].toInt(),
                                                   plan.arguments[4].toInt() != 0))
                faults << QString("album %1 is half sorted, at picture %2").arg(albumId, *unsorted);
        }
    }
    for (const auto& [path, checksum] : m_fileChecksums.asKeyValueRange()) {
        if (!files.contains(path))
            faults << "file vanished: " + path;
        else if (files[path] != checksum &&
                 !(savedBack && path == edited.linkedPath && !QImage(path).isNull()))
            faults << "file changed: " + path;
    }
    for (const auto& [picId, picture] : after.pictures.asKeyValueRange()) {
        if (!picture.linkedPath.isEmpty() && !files.contains(picture.linkedPath))
            faults << QString("picture %1 links a missing file: %2").arg(picId, picture.linkedPath);
    }
    return faults;
}

int StressRun::OthersWrites() const
{
    return testkit::Sql(m_library, "SELECT count(*) FROM KV_PICINFO WHERE DESCRIPTION LIKE 'Looked at %'")
        .toInt();
}

QString StressRun::Report() const
{
    QString report;
    for (const auto& [operation, tally] : m_tallies) {
        report += QString("%1: %2 rounds, %3 killed, %4 succeeded, %5 failed, %6 faulty\n")
                      .arg(NameOf(operation), -9)
                      .arg(tally.rounds)
                      .arg(tally.killed)
                      .arg(tally.succeeded)
                      .arg(tally.failed)
                      .arg(tally.faulty);
    }
    return report + QString("the other programs were killed and started again %1 times, ended by themselves "
                            "%2 times, and described %3 pictures\n")
                        .arg(m_restarts)
                        .arg(m_othersDied)
                        .arg(OthersWrites());
}

} // namespace tessaly::stress
