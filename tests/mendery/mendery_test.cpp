#include "mendery/app/database_care.h"
#include "mendery/app/mendery_dialog.h"
#include "platform/base/errors.h"
#include "platform/sql/maintenance.h"
#include "platform/sql/transaction.h"
#include "shared/support/recent_libraries.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"

#include <QFileDialog>
#include <QListWidget>
#include <QStorageInfo>

namespace tessaly {
namespace {

using namespace testkit;
using namespace Qt::StringLiterals;
using testing::StartsWith;

constexpr char kWarning[] =
    "This operation may take several minutes. Do not reboot or shut down your computer "
    "during this operation.";
constexpr char kOntoItself[] = "You cannot backup the database onto itself. A new file must be chosen.";

/// The library stays open throughout, as in an album program.
class Mendery : public testing::Test {
protected:
    Mendery()
    {
        m_library.Fill(m_album, 20, PictureOfBytes(QByteArray(100'000, 'p')));
        m_library.Sql("PRAGMA wal_checkpoint(TRUNCATE)");
    }

    /// Optimizes, and answers the text of the box of reasons that came first, if any, and that of the result.
    static std::pair<std::string, std::string> Optimize(const QString& path)
    {
        std::pair<std::string, std::string> shown;
        ExpectMessageBox(kWarning);
        const auto result = [&shown](QDialog& dialog) {
            const auto& box = dynamic_cast<QMessageBox&>(dialog);
            EXPECT_EQ(box.windowTitle(), "Tessaly Mendery");
            EXPECT_EQ(box.icon(), QMessageBox::Information);
            shown.second = box.text().toStdString();
            dialog.accept();
        };
        ExpectDialog([&](QDialog& dialog) {
            const auto& box = dynamic_cast<QMessageBox&>(dialog);
            if (box.icon() == QMessageBox::Information)
                return result(dialog);
            shown.first = box.text().toStdString();
            ExpectDialog(result);
            dialog.accept();
        });
        OptimizeDatabase(path);
        EXPECT_EQ(TakeMessages(), "");
        return shown;
    }
    std::pair<std::string, std::string> Optimize() const { return Optimize(m_path); }

    std::string BackUp(const QString& target)
    {
        BackUpDatabaseAs(m_path, target);
        return TakeMessages().toStdString();
    }

    static QString Rows(const QString& path) { return Sql(path, ".sha3sum"); }
    static QStringList Files(const QString& folder) { return QDir(folder).entryList(QDir::Files); }

    TestLibrary m_library;
    const QString m_path = m_library.Path();
    const QString m_album = m_library.AddAlbum("Trip");
};

TEST_F(Mendery, OptimizeMendsAnIndexAndShrinksTheFileButKeepsTheRows)
{
    m_library.Sql("DELETE FROM KV_BLOB WHERE rowid > 4;"
                  "CREATE INDEX STALE ON KV_PICINFO (DATA3); PRAGMA writable_schema = ON;"
                  "UPDATE sqlite_schema SET sql = replace(sql, 'DATA3', 'NAME') WHERE name = 'STALE'");
    ASSERT_NE(m_library.Sql("PRAGMA integrity_check"), "ok");
    const QString rows = Rows(m_path);
    const qint64 size = QFileInfo(m_path).size();

    const auto [reasons, result] = Optimize();
    EXPECT_EQ(reasons, "");
    EXPECT_EQ(result, "Repair and compact succeeded.");
    EXPECT_EQ(m_library.Sql("PRAGMA integrity_check; PRAGMA journal_mode"), "ok\nwal");
    EXPECT_EQ(Rows(m_path), rows);
    EXPECT_LT(QFileInfo(m_path).size(), size / 2);
    EXPECT_EQ(CountAlbumPictures(m_library.Database(), m_album), 20);
}

TEST_F(Mendery, ADatabaseBeyondRepairIsNoWorseAfterwards)
{
    const QString damaged = HomePath("damaged.mdb");
    m_library.Sql("VACUUM INTO '" + damaged + "'");
    QByteArray bytes = ReadFile(damaged);
    bytes.replace(bytes.size() / 2, 3 * 8192, QByteArray(3 * 8192, '\xFF'));

    for (const QByteArray& contents : {bytes, QByteArray(5000, 'x')}) {
        WriteFile(damaged, contents);
        const auto [reasons, result] = Optimize(damaged);
        EXPECT_THAT(reasons, StartsWith("Database error:\n"));
        EXPECT_EQ(result, "The database repair operation failed.");
        EXPECT_TRUE(ReadFile(damaged) == contents);
    }
}

TEST_F(Mendery, ALockFailsTheRepairAndTheCompacting)
{
    const sql::Transaction lock(m_library.Database());
    const auto [reasons, result] = Optimize();
    EXPECT_THAT(reasons, StartsWith("Database error:\n"));
    EXPECT_EQ(result, "The database repair operation failed.");
    EXPECT_THROW(sql::CompactDatabase(m_path), DatabaseError);
}

TEST_F(Mendery, CancelAndStopSayNothing)
{
    ExpectMessageBox(kWarning, QMessageBox::Cancel);
    OptimizeDatabase(m_path);
    EXPECT_EQ(TakeMessages(), "");
    StopNextProgressDialog();
    ExpectMessageBox(kWarning);
    OptimizeDatabase(m_path);
    EXPECT_EQ(TakeMessages(), "");

    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(sql::RepairDatabase(m_path, stop.get_token()), UserAbort);
    EXPECT_THROW(sql::CompactDatabase(m_path, stop.get_token()), UserAbort);
}

TEST_F(Mendery, ABackupIsOneFileWithEverythingCommitted)
{
    m_library.AddAlbum("Only in the log so far");
    const QString target = WriteFile(HomePath("safe/copy.mdb"), "an earlier backup");
    WriteFile(target + "-wal", "and its log");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);

    EXPECT_EQ(BackUp(target),
              QString("\"%1\" was successfully backed up as \"%2\".").arg(m_path, target).toStdString());
    EXPECT_EQ(Files(HomePath("safe")), QStringList{"copy.mdb"});
    EXPECT_EQ(Sql(target, "PRAGMA integrity_check; PRAGMA journal_mode"), "ok\ndelete");
    EXPECT_EQ(Rows(target), Rows(m_path));
    EXPECT_FALSE(QFile::permissions(target).testFlag(QFile::ReadOther));
}

TEST_F(Mendery, WritingDuringABackupChangesNothingInItAndStoppingKeepsTheEarlierOne)
{
    m_library.Fill(m_album, 10, PictureOfBytes(QByteArray(1'000'000, 'p')));
    const QString target = WriteFile(HomePath("safe/copy.mdb"), "an earlier backup");

    std::stop_source stop;
    EXPECT_THROW(sql::BackUpDatabase(m_path, target, stop.get_token(), [&](int) { stop.request_stop(); }),
                 UserAbort);
    EXPECT_EQ(ReadFile(target), "an earlier backup");
    EXPECT_EQ(Files(HomePath("safe")), QStringList{"copy.mdb"});

    int steps = 0;
    sql::BackUpDatabase(m_path, target, {}, [&](int) {
        if (++steps == 1)
            m_library.AddAlbum("Too late");
    });
    EXPECT_EQ(Sql(target, "SELECT ALBUMNAME FROM KV_ALBUMS"), "Trip");
}

TEST_F(Mendery, ABackupRemovesWhatAKilledOneOfTheSameFileLeft)
{
    const QString target = HomePath("backups/TSBackup.mdb");
    QDir().mkpath(HomePath("backups"));
    WriteFile(LeaveAbandonedFile(target) + "-journal", "left");
    WriteFile(HomePath("backups/notes.txt"), "mine");
    EXPECT_THAT(BackUp(target), testing::HasSubstr("was successfully backed up"));
    EXPECT_THAT(QDir(HomePath("backups")).entryList(QDir::Files | QDir::Hidden),
                testing::UnorderedElementsAre("TSBackup.mdb", "notes.txt"));
}

TEST_F(Mendery, AFailedBackupKeepsTheEarlierOne)
{
    const QString target = WriteFile(HomePath("safe/copy.mdb"), "an earlier backup");
    BackUpDatabaseAs(WriteFile(HomePath("other.mdb"), QByteArray(5000, 'x')), target);
    EXPECT_THAT(TakeMessages().toStdString(), StartsWith("Failed to back up"));
    EXPECT_EQ(ReadFile(target), "an earlier backup");
    EXPECT_EQ(Files(HomePath("safe")), QStringList{"copy.mdb"});
}

TEST_F(Mendery, ALibraryIsNotReplacedWhileItIsOpen)
{
    const QString target = HomePath("Other.mdb");
    {
        TestLibrary other(target);
        other.AddAlbum("Before");
        EXPECT_THAT(BackUp(target), AllOf(StartsWith("Failed to back up"), testing::HasSubstr("locked")));
        other.AddAlbum("Later");
    }
    EXPECT_EQ(Sql(target, "SELECT ALBUMNAME FROM KV_ALBUMS ORDER BY 1"), "Before\nLater");
    BackUp(target);
    EXPECT_EQ(Rows(target), Rows(m_path));
}

TEST_F(Mendery, NothingStartsWithoutRoomForACopy)
{
    const QString sparse = WriteFile(HomePath("huge.mdb"), "");
    if (!QFile::resize(sparse, 2 * QStorageInfo(sparse).bytesTotal()))
        GTEST_SKIP() << "This file system holds no file that is larger than itself.";
    OptimizeDatabase(sparse);
    EXPECT_THAT(TakeMessages().toStdString(), StartsWith("There is not enough disk space to optimize"));
    BackUpDatabaseAs(sparse, HomePath("copy.mdb"));
    EXPECT_THAT(TakeMessages().toStdString(),
                StartsWith("There is not enough disk space to create a backup"));
}

TEST(MenderyInAReadOnlyFolder, SaysThatTheFolderIsReadOnlyWhereThatIsWhyItCannotOpenTheDatabase)
{
    const QString folder = HomePath("shared");
    QDir().mkpath(folder);
    const QString closed = folder + "/Closed.mdb"; // no index of its log is left beside it
    TestLibrary(closed).AddAlbum("Closed");
    const QString backup = folder + "/Backup.mdb"; // without a log, as a backup put in the library's place
    TestLibrary(backup, "Archive.tsz").AddAlbum("Backup");
    if (InReadOnlyFolder(folder, {"true"}).isEmpty())
        GTEST_SKIP() << "no view of the file system with a read-only folder";
    const auto care = [&](const QStringList& arguments) {
        const QStringList command =
            InReadOnlyFolder(folder, QStringList{ToolPath("tests_mendery_care")} + arguments);
        return QString(testkit::Run(command[0], command.mid(1))).trimmed().toStdString();
    };

    const QString reasons = "Database error:\nThe album database cannot be opened, because its folder is "
                            "read-only:\n" +
                            closed + "\n\nError 800a000e";
    EXPECT_EQ(
        care({"optimize", closed}),
        (kWarning + u"\n--\n"_s + reasons + "\n--\nThe database repair operation failed.\n--").toStdString());
    const QString target = HomePath("copy.mdb");
    EXPECT_EQ(care({"backup", closed, target}),
              ("Failed to back up the database as \"" + target + "\".\n\n" + reasons).toStdString());
    EXPECT_EQ(care({"optimize", backup}),
              (kWarning +
               u"\n--\nThe album database cannot be changed, because its folder is read-only.\n--\n"
               u"The database repair operation failed.\n--"_s)
                  .toStdString());
}

TEST_F(Mendery, TheDatabaseIsNeverItsOwnBackup)
{
    const QFileInfo file(m_path);
    QFile::link(m_path, HomePath("soft.mdb"));
    testkit::Run("ln", {m_path, HomePath("hard.mdb")});
    // The engine would take a journal that is written there for the database's own.
    const QString linked = HomePath("linked") + '/' + file.fileName();
    QFile::link(file.path(), HomePath("linked"));
    for (const QString& target :
         {m_path, file.path() + "/./" + file.fileName(), HomePath("soft.mdb"), HomePath("hard.mdb"),
          m_path + "-wal", m_path + "-journal", linked + "-journal", linked + "-wal", linked + "-shm"})
        EXPECT_EQ(BackUp(target), kOntoItself) << target.toStdString();
    EXPECT_FALSE(QFile::exists(m_path + "-journal"));
}

TEST_F(Mendery, AnotherMountOfTheDatabasesFolderIsNoWayAround)
{
    const QFileInfo file(m_path);
    const testkit::BindMount mount(file.path(), HomePath("bound"));
    if (!mount.IsMounted())
        GTEST_SKIP() << "This system gives no right to mount a folder.";
    for (const char* ending : {"", "-journal", "-wal", "-shm"}) {
        const QString target = HomePath("bound/") + file.fileName() + ending;
        EXPECT_EQ(BackUp(target), kOntoItself) << target.toStdString();
    }
    EXPECT_FALSE(QFile::exists(m_path + "-journal"));
}

TEST_F(Mendery, TheSaveDialogRefusesTheDatabaseBeforeAskingToReplaceIt)
{
    testkit::Run("ln", {m_path, HomePath("hard.mdb")});
    QFile::link(QFileInfo(m_path).path(), HomePath("linked"));
    const QString journal = HomePath("linked/") + QFileInfo(m_path).fileName() + "-journal";
    MenderyDialog dialog(m_path);
    dialog.show();
    ExpectDialog([&](QDialog& saveAs) {
        for (const QString& path : {m_path, HomePath("hard.mdb"), journal}) {
            dynamic_cast<QFileDialog&>(saveAs).selectFile(path);
            ExpectMessageBox(kOntoItself);
            saveAs.accept();
            EXPECT_TRUE(saveAs.isVisible());
        }
        saveAs.reject();
    });
    Child<QPushButton>(dialog, "backup").click();
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(Mendery, TheListShowsLineBreaksAndDirectionMarksAsSymbolsAndAnswersThePathAsStored)
{
    const QString odd = "/tmp/x\ty\nz\x1b[31m\x7f\u0085line\u2028break\u2029para\u202Eevil.mdb";
    AddRecentLibrary(odd);
    MenderyDialog dialog(m_path);
    ExpectDialog([](QDialog& chooser) {
        auto& list = Child<QListWidget>(chooser, "databases");
        EXPECT_EQ(list.item(1)->text(),
                  u"/tmp/x\\ty\\nz\\x1b[31m\\x7f\\x85line\\u2028break\\u2029para\\u202eevil.mdb"_s);
        list.setCurrentRow(1);
        Press(chooser);
    });
    Child<QPushButton>(dialog, "select").click();
    EXPECT_EQ(Child<QLineEdit>(dialog, "path").text(), odd);
}

TEST_F(Mendery, WorksOnTheDatabaseThatIsSelectedAndLeavesTheLibrarysListAlone)
{
    const QString other = HomePath("elsewhere/Other.mdb");
    QDir().mkpath(HomePath("elsewhere"));
    TestLibrary(other).AddAlbum("Other");
    for (const QString& path : {other, HomePath("gone.mdb"), m_path})
        AddRecentLibrary(path);
    const QStringList recent = GetRecentLibraryList();
    MenderyDialog dialog(m_path);
    dialog.show();

    ExpectDialog([&](QDialog& chooser) {
        auto& list = Child<QListWidget>(chooser, "databases");
        auto& remove = Child<QPushButton>(chooser, "remove");
        EXPECT_FALSE(remove.isEnabled());
        list.setCurrentRow(1);
        remove.click();
        ASSERT_EQ(list.count(), 2);
        list.setCurrentRow(1);
        Press(chooser);
    });
    Child<QPushButton>(dialog, "select").click();
    EXPECT_EQ(Child<QLineEdit>(dialog, "path").text(), other);
    EXPECT_EQ(GetRecentLibraryList(), recent);

    ExpectDialog([](QDialog& saveAs) { saveAs.accept(); });
    Child<QPushButton>(dialog, "backup").click();
    TakeMessages();
    EXPECT_EQ(Sql(HomePath("elsewhere/TSBackup.mdb"), "SELECT ALBUMNAME FROM KV_ALBUMS"), "Other");
}

} // namespace
} // namespace tessaly
