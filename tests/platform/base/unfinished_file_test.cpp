#include "platform/base/atomic_file.h"
#include "platform/sql/database.h"
#include "platform/sql/transaction.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tessaly {
namespace {

using namespace testkit;

/// A backup into `target` that another process writes as the programs do, and that stops in the middle of
/// a transaction, with the database locked and its journal beside it, until it is told to go on.
class Writer {
public:
    explicit Writer(const QString& target)
    {
        EXPECT_EQ(pipe(m_ready), 0);
        EXPECT_EQ(pipe(m_go), 0);
        m_process = fork();
        if (m_process == 0) {
            close(m_ready[0]);
            close(m_go[1]);
            _exit(Write(target));
        }
        close(m_ready[1]);
        close(m_go[0]);
        std::array<char, 4096> path{};
        const ssize_t length = read(m_ready[0], path.data(), path.size());
        m_path = QFile::decodeName(QByteArray(path.data(), std::max<ssize_t>(length, 0)));
    }
    ~Writer()
    {
        if (m_process > 0)
            Kill();
        close(m_ready[0]);
        close(m_go[1]);
    }

    /// The replacement's file; empty if the writer failed.
    const QString& Path() const { return m_path; }

    void Kill()
    {
        kill(m_process, SIGKILL);
        waitpid(std::exchange(m_process, 0), nullptr, 0);
    }

    /// Whether it then finished well.
    bool Finish()
    {
        EXPECT_EQ(write(m_go[1], "g", 1), 1);
        int status = 0;
        return waitpid(std::exchange(m_process, 0), &status, 0) > 0 && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }

private:
    int Write(const QString& target)
    {
        try {
            FileReplacement replacement(target, target);
            {
                sql::Database database(replacement.Path(), sql::Access::ReadWrite);
                // As a backup does: the lock, once taken for writing, is held to the end.
                database.Execute("PRAGMA locking_mode = EXCLUSIVE");
                database.Execute("CREATE TABLE WRITTEN (BY)");
                sql::Transaction transaction(database);
                database.Execute("INSERT INTO WRITTEN VALUES ('writer')");
                const QByteArray path = QFile::encodeName(replacement.Path());
                if (write(m_ready[1], path.constData(), path.size()) != path.size())
                    return 1;
                char go = 0;
                if (read(m_go[0], &go, 1) != 1)
                    return 1;
                transaction.Commit();
            }
            replacement.Commit();
            return 0;
        } catch (const std::exception&) {
            return 1;
        }
    }

    pid_t m_process = -1;
    int m_ready[2] = {-1, -1};
    int m_go[2] = {-1, -1};
    QString m_path;
};

QStringList Files(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

/// What the sqlite3 shell says when it tries to read the database, which it doesn't wait for.
QString TryToRead(const QString& path)
{
    QProcess shell;
    shell.start("sqlite3", {"-init", "/dev/null", path, "SELECT count(*) FROM sqlite_schema"});
    shell.waitForFinished(-1);
    return QString::fromUtf8(shell.readAllStandardOutput() + shell.readAllStandardError()).trimmed();
}

TEST(UnfinishedFiles, AKilledWritersFileGoesWithItsJournalWhenTheSameTargetIsWrittenNext)
{
    const QString target = WriteFile(HomePath("backups/copy.mdb"), "an earlier backup");
    Writer killed(target);
    ASSERT_FALSE(killed.Path().isEmpty());
    const QString journal = killed.Path() + "-journal";
    ASSERT_TRUE(QFile::exists(journal));
    killed.Kill();
    const QStringList left = Files(HomePath("backups"));
    ASSERT_EQ(left.size(), 3);

    // Another target's replacement in the same folder is not looked at.
    const FileReplacement other(HomePath("backups/other.mdb"), target);
    EXPECT_THAT(Files(HomePath("backups")), testing::IsSupersetOf(left));

    const FileReplacement next(target, target);
    EXPECT_THAT(Files(HomePath("backups")),
                testing::UnorderedElementsAre("copy.mdb", QFileInfo(other.Path()).fileName(),
                                              QFileInfo(next.Path()).fileName()));
    EXPECT_EQ(ReadFile(target), "an earlier backup");
}

TEST(UnfinishedFiles, AWriterInAnotherProcessKeepsItsFileAndItsDatabaseLocks)
{
    const QString target = WriteFile(HomePath("backups/copy.mdb"), "an earlier backup");
    Writer writer(target);
    ASSERT_FALSE(writer.Path().isEmpty());
    const QString locked = TryToRead(writer.Path());
    ASSERT_THAT(locked.toStdString(), testing::HasSubstr("locked"));

    {
        FileReplacement next(target, target);
        EXPECT_TRUE(QFile::exists(writer.Path()));
        EXPECT_TRUE(QFile::exists(writer.Path() + "-journal"));
        EXPECT_EQ(TryToRead(writer.Path()), locked);
    }
    EXPECT_TRUE(writer.Finish());
    EXPECT_EQ(Sql(target, "SELECT BY FROM WRITTEN"), "writer");
    EXPECT_EQ(Files(HomePath("backups")), QStringList{"copy.mdb"});
}

TEST(UnfinishedFiles, AWriterInThisProcessKeepsItsDatabaseLocks)
{
    const QString target = WriteFile(HomePath("backups/copy.mdb"), "an earlier backup");
    FileReplacement replacement(target, target);
    sql::Database database(replacement.Path(), sql::Access::ReadWrite);
    database.Execute("PRAGMA locking_mode = EXCLUSIVE");
    database.Execute("CREATE TABLE WRITTEN (BY)");
    const QString locked = TryToRead(replacement.Path());
    ASSERT_THAT(locked.toStdString(), testing::HasSubstr("locked"));

    // A descriptor of the file that this process closes would end them.
    const FileReplacement next(target, target);
    EXPECT_EQ(TryToRead(replacement.Path()), locked);
}

/// A replacement's file of `target` that another process makes and writes until it is killed, without its
/// mark: as where it writes through another view of the folder, such as a mount that a program serves,
/// whose locks aren't seen here.
class UnmarkedWriter {
public:
    explicit UnmarkedWriter(const QString& target)
    {
        int ready[2] = {-1, -1};
        EXPECT_EQ(pipe(ready), 0);
        m_process = fork();
        if (m_process == 0) {
            const UnfinishedFile file(target);
            close(file.Descriptor());
            const QByteArray path = QFile::encodeName(file.Path());
            if (write(ready[1], path.constData(), path.size()) == path.size())
                pause();
            _exit(1);
        }
        close(ready[1]);
        std::array<char, 4096> path{};
        const ssize_t length = read(ready[0], path.data(), path.size());
        close(ready[0]);
        m_path = QFile::decodeName(QByteArray(path.data(), std::max<ssize_t>(length, 0)));
    }
    ~UnmarkedWriter()
    {
        if (m_process > 0)
            Kill();
    }

    const QString& Path() const { return m_path; }

    void Kill()
    {
        kill(m_process, SIGKILL);
        waitpid(std::exchange(m_process, 0), nullptr, 0);
    }

private:
    pid_t m_process = -1;
    QString m_path;
};

/// The parts of the name of a replacement's file: the target's name, and after ".unfinished-" the hash of
/// the target's name, those of the machine, of the system's run and of the numbering of processes, the
/// process and a random part.
enum Part { TargetName, TargetHash, Machine, Boot, Processes, Process, Random };

QStringList Parts(const QString& path)
{
    static const QRegularExpression form(
        R"(^\.(.+)\.unfinished-([0-9a-f]{8})-([0-9a-f]{8})-([0-9a-f]{8})-([0-9a-f]{8})-([1-9][0-9]*)-)"
        R"(([A-Za-z0-9]{6})$)");
    return form.match(QFileInfo(path).fileName()).capturedTexts().mid(1);
}

QString Named(const QStringList& parts)
{
    return "." + parts[TargetName] + ".unfinished-" + parts.mid(TargetHash).join('-');
}

QString Another(QString hash)
{
    hash[0] = hash[0] == '0' ? '1' : '0';
    return hash;
}

QString EndedProcess()
{
    const pid_t process = fork();
    if (process == 0)
        _exit(0);
    waitpid(process, nullptr, 0);
    return QString::number(process);
}

TEST(UnfinishedFiles, OnlyFilesOfTheTargetThatAnEndedProcessOfThisMachineMadeAreRemoved)
{
    const QString target = HomePath("out/Trip.tsa");
    QDir().mkpath(HomePath("out"));
    // A live one of this process, which is never probed.
    const FileReplacement running(target, target);
    const QStringList here = Parts(running.Path());
    ASSERT_EQ(here.size(), 7) << running.Path().toStdString();
    EXPECT_EQ(here[Process], QString::number(getpid()));
    const QString ended = EndedProcess();
    const auto named = [&](std::initializer_list<std::pair<Part, QString>> changes) {
        QStringList parts = here;
        for (const auto& [part, value] : changes)
            parts[part] = value;
        return Named(parts);
    };

    const QString abandoned = named({{Process, ended}});
    const QStringList removed{abandoned, abandoned + "-journal", abandoned + "-wal", abandoned + "-shm",
                              // Before the system last started, by a process of the same number as this one.
                              named({{Boot, Another(here[Boot])}})};
    QStringList kept{QFileInfo(running.Path()).fileName(),
                     named({{TargetHash, Another(here[TargetHash])}, {Process, ended}}),
                     named({{Machine, Another(here[Machine])}, {Boot, Another(here[Boot])}}),
                     named({{Processes, Another(here[Processes])}, {Process, ended}}),
                     named({{Boot, "00000000"}, {Process, ended}}),
                     named({{Process, "1"}}),
                     named({{Process, "0" + ended}}),
                     named({{Random, "Ab12C_"}, {Process, ended}}),
                     abandoned + ".bak",
                     named({{Random, "Alone1"}, {Process, ended}}) + "-journal",
                     ".Trip.tsa.unfinished-Ab12Cd",
                     ".Trip.tsa.unfinished-USERAA",
                     ".Other.tsa.unfinished-" + QStringList(here.mid(TargetHash)).join('-'),
                     "Trip.tsa-journal"};
    for (const QString& name : removed + kept.mid(1))
        WriteFile(HomePath("out/") + name, "left");
    const auto make = [&](const QString& random, const auto& how) {
        const QString name = named({{Random, random}, {Process, ended}});
        if (how(QFile::encodeName(HomePath("out/") + name)))
            kept += name;
    };
    make("Dir123", [](const QByteArray& path) { return mkdir(path, 0700) == 0; });
    make("Fifo12", [](const QByteArray& path) { return mkfifo(path, 0600) == 0; });
    make("Link12", [](const QByteArray& path) {
        return symlink(QFile::encodeName(WriteFile(HomePath("mine.txt"), "mine")), path) == 0;
    });
    make("Theirs", [](const QByteArray& path) {
        return WriteFile(QFile::decodeName(path), "left").size() > 0 && chown(path, 65534, 65534) == 0;
    });

    const FileReplacement next(target, target);
    kept += QFileInfo(next.Path()).fileName();
    EXPECT_THAT(Files(HomePath("out")), testing::UnorderedElementsAreArray(kept));
    EXPECT_EQ(ReadFile(HomePath("mine.txt")), "mine");
}

TEST(UnfinishedFiles, AProcessThatStillWritesKeepsItsFileThoughItsMarkIsNotSeenHere)
{
    const QString target = WriteFile(HomePath("backups/copy.mdb"), "an earlier backup");
    UnmarkedWriter writer(target);
    ASSERT_FALSE(writer.Path().isEmpty());
    WriteFile(writer.Path() + "-journal", "pages");
    {
        const FileReplacement next(target, target);
        EXPECT_TRUE(QFile::exists(writer.Path()));
        EXPECT_TRUE(QFile::exists(writer.Path() + "-journal"));
    }
    writer.Kill();
    const FileReplacement next(target, target);
    EXPECT_THAT(Files(HomePath("backups")),
                testing::UnorderedElementsAre("copy.mdb", QFileInfo(next.Path()).fileName()));
}

TEST(UnfinishedFiles, TargetsOfTheSameShortenedNameKeepEachOthersFiles)
{
    const QString stem = HomePath("out/") + QString(245, 'x');
    QDir().mkpath(HomePath("out"));
    const QString left = LeaveAbandonedFile(stem + "A.tsz");
    ASSERT_TRUE(QFile::exists(left));
    {
        const FileReplacement other(stem + "B.tsz", stem + "B.tsz");
        EXPECT_EQ(Parts(other.Path()).value(TargetName), Parts(left).value(TargetName));
        EXPECT_TRUE(QFile::exists(left));
    }
    const FileReplacement same(stem + "A.tsz", stem + "A.tsz");
    EXPECT_FALSE(QFile::exists(left));
}

TEST(UnfinishedFiles, AReplacementThatIsNotCommittedGoesWithItsJournalsWhateverTheTargetsName)
{
    for (const QString name : {"a[1].tsz", "b*.tsz", "c?.tsz", "d\\.tsz"}) {
        const QString target = HomePath("out/") + name;
        QDir().mkpath(HomePath("out"));
        {
            const FileReplacement replacement(target, target);
            for (const char* ending : {"-journal", "-wal", "-shm"})
                WriteFile(replacement.Path() + ending, "pages");
        }
        EXPECT_EQ(Files(HomePath("out")), QStringList()) << name.toStdString();
    }
}

TEST(UnfinishedFiles, ATargetOfTheLongestNameGetsAShortenedOneThatItsJournalsFit)
{
    const QString target = HomePath("out/") + QString(127, QChar(0xe4)) + 'x';
    ASSERT_EQ(QFile::encodeName(QFileInfo(target).fileName()).size(), 255);
    QDir().mkpath(HomePath("out"));
    FileReplacement replacement(target, target);
    const QByteArray name = QFile::encodeName(QFileInfo(replacement.Path()).fileName());
    EXPECT_LE(name.size() + qsizetype(sizeof("-journal") - 1), 255);
    EXPECT_TRUE(Parts(replacement.Path()).value(TargetName).startsWith(QString(80, QChar(0xe4))));
    replacement.Fill("whole");
    replacement.Commit();
    EXPECT_EQ(ReadFile(target), "whole");
}

} // namespace
} // namespace tessaly
