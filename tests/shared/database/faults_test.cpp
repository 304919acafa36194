#include "platform/base/answering_call.h"
#include "platform/base/errors.h"
#include "shared/database/transactions.h"
#include "shared/support/messages.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"

#include <QElapsedTimer>
#include <QThread>

namespace tessaly {
namespace {

using namespace testkit;
using testing::HasSubstr;

const QString kLockedQuestion = "The album database is locked by another program.\nTry again?";

TEST(EmptyDatabases, HaveSixEmptyTablesAndOnlyTheLibraryHasALog)
{
    for (const auto& [name, journal] : {std::pair{"Tessaly.mdb", "wal"}, {"Archive.tsz", "delete"}}) {
        const TestLibrary library(HomePath(name), name);
        EXPECT_EQ(library.Sql("PRAGMA journal_mode"), journal);
        EXPECT_EQ(
            library.Sql(
                "SELECT 1 FROM KV_SHELVES UNION SELECT 1 FROM KV_ALBUMS UNION SELECT 1 FROM KV_ALBUMPICS "
                "UNION SELECT 1 FROM KV_PICINFO UNION SELECT 1 FROM KV_FIELDNAMES UNION SELECT 1 FROM "
                "KV_BLOB;"
                "PRAGMA integrity_check"),
            "ok");
    }
}

TEST(Opening, RefusesWhatIsNoAlbumDatabaseAndLeavesItAlone)
{
    Sql(HomePath("foreign"), "CREATE TABLE KV_ALBUMS (x)");
    WriteFile(HomePath("empty"), {});
    WriteFile(HomePath("jet"), QByteArray("\0\1\0\0Standard Jet DB\0", 20).leftJustified(65536, '\0'));
    WriteFile(HomePath("cut"), ReadFile(TestLibrary(HomePath("whole"), "Archive.tsz").Path()).left(3000));
    const QStringList files = QDir::home().entryList(QDir::Files);

    for (const char* name : {"foreign", "empty", "jet", "cut"}) {
        const QByteArray before = ReadFile(HomePath(name));
        EXPECT_THROW(OpenDaoDatabase(HomePath(name)), DatabaseError) << name;
        EXPECT_EQ(ReadFile(HomePath(name)), before) << name;
    }
    EXPECT_THROW(OpenDaoDatabase(HomePath("missing")), DatabaseError);
    EXPECT_EQ(QDir::home().entryList(QDir::Files), files);
}

TEST(Opening, AReadOnlyFolderIsReadWhereTheEngineCanAndOtherwiseSaysSo)
{
    const QString folder = HomePath("shared");
    QDir().mkpath(folder);
    TestLibrary open(folder + "/Tessaly.mdb"); // the index of its log stays while it is open
    open.AddAlbum("Trip");
    TestLibrary(folder + "/Closed.mdb").AddAlbum("Closed");
    TestLibrary(folder + "/Journal.tsz", "Archive.tsz").AddAlbum("Archived");
    if (InReadOnlyFolder(folder, {"true"}).isEmpty())
        GTEST_SKIP() << "no view of the file system with a read-only folder";
    const auto read = [&](const QString& name) {
        const QStringList command =
            InReadOnlyFolder(folder, {ToolPath("tests_shared_database_reader"), name});
        return QString(testkit::Run(command[0], command.mid(1))).trimmed();
    };

    const QString refused = "The album database cannot be changed, because its folder is read-only.";
    EXPECT_EQ(read(open.Path()), "Trip\n" + refused);
    open.AddAlbum("Later");
    EXPECT_EQ(read(open.Path()), "Later\nTrip\n" + refused) << "what another program writes is seen";
    EXPECT_EQ(read(folder + "/Journal.tsz"), "Archived\n" + refused);
    EXPECT_EQ(read(folder + "/Closed.mdb"),
              "Database error:\nThe album database cannot be opened, because its "
              "folder is read-only:\n" +
                  folder + "/Closed.mdb\n\nError 800a000e");
    EXPECT_EQ(
        QString(testkit::Run(ToolPath("tests_shared_database_reader"), {folder + "/Closed.mdb"})).trimmed(),
        "Closed\nwritten");
}

TEST(LockedDatabase, AsksAndGoesOnOnceTheLockIsFree)
{
    TestLibrary library;
    LockHolder other(library.Path());
    EXPECT_TRUE(CAlbumSet(library.Database()).QueryShelf()) << "reading needs no lock";

    ExpectDialog([&](QDialog& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        EXPECT_EQ(box.text(), kLockedQuestion);
        EXPECT_FALSE(library.Database().InTransaction());
        other.Release();
        box.button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(CAlbumPicSet(library.Database()).AddPicture("trip", "aaaaa", "b"));
    EXPECT_EQ(library.Sql("SELECT * FROM KV_ALBUMPICS"), "trip|aaaaa|b");
}

TEST(LockedDatabase, NoGivesTheDatabaseError)
{
    TestLibrary library;
    const LockHolder other(library.Path());
    ExpectMessageBox(kLockedQuestion, QMessageBox::No);
    EXPECT_FALSE(RunTransaction(library.Database(), [] { return true; }));
    EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("Database error:\ndatabase is locked"));
}

TEST(LockedDatabase, AsksAfterFourWaitsOfTheEngine)
{
    TestLibrary library;
    const LockHolder other(library.Path());
    int tries = 0;
    QElapsedTimer clock;
    ExpectDialog([&](QDialog& dialog) {
        EXPECT_EQ(tries, 4);
        EXPECT_GE(clock.elapsed(), 4 * sql::Database::kLockWait.count());
        dynamic_cast<QMessageBox&>(dialog).button(QMessageBox::No)->click();
    });
    clock.start();
    EXPECT_THROW(RetryWhileLocked([&] {
                     ++tries;
                     library.Database().Execute("BEGIN IMMEDIATE");
                 }),
                 DatabaseError);
}

TEST(LockedDatabase, AsksAfterEveryFourTriesButOnlyAboutLocksAndOnlyOnTheMainThread)
{
    const auto triesWhen = [](bool locked) {
        int tries = 0;
        const auto attempt = [&] {
            ++tries;
            throw DatabaseError("failed", 5, locked);
        };
        EXPECT_THROW(RetryWhileLocked(attempt), DatabaseError);
        return tries;
    };
    EXPECT_EQ(triesWhen(false), 1);

    const std::unique_ptr<QThread> worker(QThread::create([&] { EXPECT_EQ(triesWhen(true), 4); }));
    worker->start();
    worker->wait();

    ExpectMessageBox(kLockedQuestion, QMessageBox::Yes);
    ExpectMessageBox(kLockedQuestion, QMessageBox::No);
    EXPECT_EQ(triesWhen(true), 8);
}

TEST(LockedDatabase, WhileACallIsAnsweredGivesUpAfterTwoWaitsUnaskedAndTheCallAnswersBusy)
{
    TestLibrary library;
    LockHolder other(library.Path());
    const auto write = [&] {
        RunTransaction(library.Database(), [] { return true; });
        return AnsweringCall::Answer(E_FAIL);
    };
    {
        const AnsweringCall answering;
        EXPECT_EQ(AnsweringCall::Answer(E_FAIL), E_FAIL) << "nothing was refused yet";
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(write(), MakeResult(0x800400AA));
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(AnsweringCall::Answer(S_FALSE), S_FALSE);
        EXPECT_EQ(TakeMessages(), "") << "busy says it all";

        ReportException(DatabaseError("disk I/O error", 10, false));
        EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("disk I/O error"));
    }
    EXPECT_EQ(AnsweringCall::Answer(E_FAIL), E_FAIL);

    ExpectMessageBox(kLockedQuestion, QMessageBox::No);
    EXPECT_EQ(write(), E_FAIL) << "outside a call the user is asked";
    EXPECT_THAT(TakeMessages().toStdString(), HasSubstr("database is locked"));
}

TEST(Batches, KeepTheItemsBeforeAFailureAndReportThemWithoutTheLock)
{
    TestLibrary library;
    LibraryDatabase& database = library.Database();
    qsizetype reported = 0;
    const auto step = [&](qsizetype item) {
        return CAlbumPicSet(database).AppendPicture("trip", QString::number(item)) && item != 3;
    };
    const auto committed = [&](qsizetype first, qsizetype end) {
        EXPECT_EQ(std::exchange(reported, end), first);
        EXPECT_EQ(library.Sql("BEGIN IMMEDIATE; SELECT count(*) FROM KV_ALBUMPICS"), QString::number(end));
        return true;
    };
    EXPECT_EQ(RunInBatches(database, 6, step, committed), 3);
    EXPECT_EQ(reported, 3);
    EXPECT_EQ(library.Sql("SELECT group_concat(PICID) FROM KV_ALBUMPICS"), "0,1,2");
}

TEST(AccidentInMidWrite, LeavesTheOldPicture)
{
    const QByteArray old(3 * GetBlobSegmentSize(), 'o');
    // The new picture edits the three old segments and adds 61: its 64th row change is its last.
    const std::pair<QString, QString> accidents[] = {
        {"kill", "2"}, {"kill", "40"}, {"kill", "64"}, {"cut", "2000000"}, {"full", "2000000"}};
    for (const char* empty : {"Tessaly.mdb", "Archive.tsz"}) {
        const QString path = HomePath(empty);
        const QString id = TestLibrary(path, empty).AddPicture("trip", PictureOfBytes(old));
        const auto stored = [&] {
            return CKVPicSet(*OpenDaoDatabase(path)).ReadBlob(id, BlobKind::Picture).value().Data();
        };

        for (const auto& [accident, amount] : accidents) {
            SCOPED_TRACE(qPrintable(empty + (' ' + accident) + ' ' + amount));
            ChildProcess writer(ToolPath("tests_shared_database_writer"), {path, id, accident, amount});
            ASSERT_TRUE(WaitUntil([&] { return writer.state() == QProcess::NotRunning; }));
            if (accident == "full")
                EXPECT_THAT(writer.readAllStandardOutput().toStdString(),
                            HasSubstr("Unable to save image.\n\nDatabase error:"));
            else
                EXPECT_EQ(writer.exitStatus(), QProcess::CrashExit);
            EXPECT_EQ(stored(), old);
            EXPECT_EQ(Sql(path, "PRAGMA integrity_check"), "ok");
        }

        testkit::Run(ToolPath("tests_shared_database_writer"), {path, id, "kill", "1000"});
        EXPECT_EQ(stored(), QByteArray(64 * GetBlobSegmentSize(), 'n'));
    }
}

} // namespace
} // namespace tessaly
