#include "shared/database/field_names.h"
#include "shared/support/file_names.h"
#include "shelf/archive/restore.h"
#include "shelf/document/write_ahead_log.h"
#include "tests/shelf/fixture/open_library.h"

#include <QStorageInfo>

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace tessaly {
namespace {

using namespace testkit;
using testing::StartsWith;

constexpr char kFailed[] = "Failed to load the album archive.";

class Restore : public OpenLibrary {
protected:
    Restore()
    {
        QDir().mkpath(DefaultMediaLibrariesFolder());
        OpenWith("AB");
    }

    QString Add(const QString& name, const QByteArray& sound = {})
    {
        QString id = m_archive.AddStoredPicture(m_trip, name);
        CKVPicSet(m_archive.Database()).WritePrepared(id, BlobKind::Sound, PictureOfBytes(sound));
        return id;
    }

    bool RestoreArchive() { return RestoreArchiveFile(m_doc, m_archive.Path()); }
    static QString SoundFolder() { return DefaultMediaLibrariesFolder() + "/Trip/"; }

    /// Nothing belongs to a picture that no album holds, and no picture lacks its information or data.
    void ExpectOnlyWholePictures(int count) const
    {
        EXPECT_EQ(
            m_library.Sql("SELECT (SELECT count(*) FROM KV_ALBUMPICS), (SELECT count(*) FROM KV_PICINFO), "
                          "(SELECT count(DISTINCT BLOB_PERSON_ID) FROM KV_BLOB)"),
            QString("%1|%1|%1").arg(count));
    }

    /// Checked by another program, which also finds every picture whole.
    static void ExpectWholeLibrary(const QString& path, int pictures, qsizetype pictureBytes)
    {
        EXPECT_EQ(Sql(path, "PRAGMA integrity_check; SELECT (SELECT count(*) FROM KV_ALBUMPICS), "
                            "count(DISTINCT BLOB_PERSON_ID), sum(length(BLOB_SEGMENT)) FROM KV_BLOB"),
                  QString("ok\n%1|%1|%2").arg(pictures).arg(pictures * pictureBytes));
    }

    TestLibrary m_archive{HomePath("Trip.tsa"), "Archive.tsz"};
    const QString m_trip =
        m_archive.AddAlbum({.name = "Trip", .type = 5, .description = "North", .shelfId = "gone"});
};

TEST_F(Restore, AddsTheAlbumToTheEndOfTheCurrentShelfEachTime)
{
    const QString first = Add("Zebra");
    Add("Ant");
    CFieldNameSet(m_archive.Database()).SetFieldName(m_trip, "DATA1", "Place");
    const QByteArray archive = ReadFile(m_archive.Path());

    ASSERT_TRUE(RestoreArchive());
    EXPECT_EQ(TakeMessages(), "2 pictures have been loaded into the album \"Trip\"");
    EXPECT_EQ(Shown(), "A B Trip");
    EXPECT_EQ(Album("Trip").GetRecord().shelfId, "");
    EXPECT_EQ(Album("Trip").GetType(), 5);
    const QString data =
        "SELECT BLOB_IMAGE_ID, BLOB_FORMAT, hex(BLOB_SEGMENT) FROM KV_BLOB WHERE BLOB_PERSON_ID = '" + first +
        "' ORDER BY 1";
    EXPECT_EQ(m_library.Sql(data), m_archive.Sql(data));
    EXPECT_EQ(m_library.Sql("SELECT USERNAME FROM KV_FIELDNAMES WHERE ALBUMID = '" + Id("Trip") + "'"),
              "Place");

    const QString shelf = m_doc.Shelves().AddShelf("Travel").value();
    m_doc.SelectShelf(shelf);
    ASSERT_TRUE(RestoreArchive());
    EXPECT_EQ(TakeMessages(), "2 pictures have been loaded into the album \"Trip 2\"");
    EXPECT_EQ(Album("Trip 2").GetRecord().shelfId, shelf);
    EXPECT_EQ(Pictures(Id("Trip 2")), "Zebra Ant");
    ExpectOnlyWholePictures(4);
    EXPECT_TRUE(ReadFile(m_archive.Path()) == archive);
}

TEST_F(Restore, TheAlbumGetsNoMoreThanItsPropertiesAllow)
{
    Add("First");
    const QString longName = QString(49, 'n') + QString::fromUtf8("\xf0\x9f\x93\xb7") + "tail";
    m_archive.Sql(
        QString("UPDATE KV_ALBUMS SET ALBUMNAME = '%1', Description = hex(zeroblob(1000)), READONLY = 7")
            .arg(longName));
    // The name is cut where a character begins, and a free one is made of it.
    const QString name = QString(49, 'n');
    // type in the archive, type in the library
    const std::vector<std::pair<int, int>> types{{20, 0}, {99, 0}, {-1, 0}, {19, 19}, {0, 0}};
    for (int restore = 1; const auto& [archived, restored] : types) {
        m_archive.Sql(QString("UPDATE KV_ALBUMS SET ALBUMTYPE = %1").arg(archived));
        ASSERT_TRUE(RestoreArchive()) << archived;
        TakeMessages();
        const QString row = m_library.Sql("SELECT ALBUMTYPE, READONLY, ALBUMNAME, length(Description) "
                                          "FROM KV_ALBUMS ORDER BY rowid DESC LIMIT 1");
        const QString uniqueName = restore++ == 1 ? name : name + ' ' + QString::number(restore - 1);
        EXPECT_EQ(row, QString("%1|1|%2|255").arg(restored).arg(uniqueName)) << archived;
    }
}

TEST_F(Restore, TheAlbumsNameKeepsToOneLineAndItsDescriptionToLinesAsTheyAreTyped)
{
    Add("First");
    m_archive.Sql(
        "UPDATE KV_ALBUMS SET "
        "ALBUMNAME = 'T' || char(10) || 'r' || char(13, 10) || 'i' || char(9) || 'p' || char(8232) || "
        "'s' || char(27) || '!', "
        "Description = 'a' || char(13, 10) || 'b' || char(13) || 'c' || char(27, 9) || 'd' || "
        "char(8233) || 'e'");
    ASSERT_TRUE(RestoreArchive());
    TakeMessages();
    EXPECT_EQ(m_library.Sql("SELECT ALBUMNAME, hex(Description) FROM KV_ALBUMS ORDER BY rowid DESC LIMIT 1"),
              "T r  i p s !|610A620A632009640A65");
}

TEST_F(Restore, SoundsBecomeNewFilesInTheAlbumsFolder)
{
    Add("", "first");
    Add("", "second");
    Add("../../up", "third");
    ASSERT_TRUE(RestoreArchive());
    TakeMessages();

    const auto infos = CPicInfoSet(m_doc.Database()).QueryAlbum(Id("Trip")).value();
    EXPECT_EQ(infos[0].audioFile, SoundFolder() + "Sound.wav");
    EXPECT_EQ(infos[1].audioFile, SoundFolder() + "Sound (2).wav");
    EXPECT_EQ(ReadFile(infos[1].audioFile), "second");
    EXPECT_EQ(QFileInfo(infos[2].audioFile).canonicalPath() + '/', SoundFolder());
    EXPECT_EQ(m_library.Sql("SELECT count(*) FROM KV_BLOB WHERE BLOB_IMAGE_ID = '1'"), "0");
}

TEST_F(Restore, DamagedPicturesAreCountedAndLeftOutAndIdsAreOnlyData)
{
    m_archive.Sql(
        QString(
            "DELETE FROM KV_PICINFO WHERE PICID = '%1';"
            "DELETE FROM KV_BLOB WHERE BLOB_PERSON_ID = '%2';"
            "UPDATE KV_BLOB SET BLOB_TOTAL_SIZE = '99999999999' WHERE BLOB_PERSON_ID = '%3';"
            "UPDATE KV_BLOB SET BLOB_SEG_OFFSET = '7' WHERE BLOB_PERSON_ID = '%4' AND BLOB_IMAGE_ID = '2';"
            "UPDATE KV_ALBUMS SET ALBUMID = 'x'' OR \"'; UPDATE KV_ALBUMPICS SET ALBUMID = 'x'' OR \"'")
            .arg(Add("No information"), Add("No data"), Add("Damaged", "sound"), Add("Bad thumbnail")));

    EXPECT_TRUE(RestoreArchive());
    EXPECT_EQ(TakeMessages(), "1 pictures have been loaded into the album \"Trip\"\n\n"
                              "3 picture(s) could not be loaded from the archive.");
    EXPECT_EQ(Pictures(Id("Trip")), "Bad thumbnail");
    ExpectOnlyWholePictures(1);
}

TEST_F(Restore, AnArchiveWhosePicturesCanNotBeReadMakesNoAlbum)
{
    Add("First", "sound");
    Add("Second");
    // A damaged index, through which the pictures are found, is as bad as a damaged table.
    for (const QString table : {"KV_PICINFO", "KV_BLOB", "KV_PICINFO_PICID", "KV_BLOB_OWNER", "KV_ALBUMS",
                                "KV_ALBUMPICS", "KV_ALBUMPICS_PICID"}) {
        const QString archive = DamagedCopy(m_archive.Path(), table);
        const auto check = [&] {
            try {
                return Sql(archive, "PRAGMA quick_check");
            } catch (const Error&) {
                return QString("malformed");
            }
        };
        ASSERT_NE(check(), "ok") << "the shell finds no fault in " << table.toStdString();
        EXPECT_FALSE(RestoreArchiveFile(m_doc, archive));
        EXPECT_EQ(TakeMessages(),
                  QString(kFailed) +
                      "\n\nDatabase error:\ndatabase disk image is malformed\n\nError 800a000b")
            << table.toStdString();
        EXPECT_EQ(Shown(), "A B");
        ExpectOnlyWholePictures(0);
        EXPECT_FALSE(QFileInfo::exists(SoundFolder()));
    }

    // The album's row is read whole, and its failure is no missing album.
    m_archive.Sql("UPDATE KV_ALBUMS SET Description = hex(zeroblob(40000))");
    EXPECT_FALSE(
        RestoreArchiveFile(m_doc, DamagedCopy(m_archive.Path(), "KV_ALBUMS", DamagedPage::Overflow)));
    EXPECT_EQ(TakeMessages(),
              QString(kFailed) + "\n\nDatabase error:\ndatabase disk image is malformed\n\nError 800a000b");
    EXPECT_EQ(Shown(), "A B");
}

TEST_F(Restore, AnArchiveOfWhichNoPictureCanBeReadMakesNoAlbum)
{
    Add("First", "sound");
    Add("Second");
    m_archive.Sql("UPDATE KV_BLOB SET BLOB_TOTAL_SIZE = '99999999999' WHERE BLOB_IMAGE_ID = '0'");
    EXPECT_FALSE(RestoreArchive());
    EXPECT_EQ(TakeMessages(), QString(kFailed) + "\n\n2 picture(s) could not be loaded from the archive.");
    EXPECT_EQ(Shown(), "A B");
    ExpectOnlyWholePictures(0);
    EXPECT_FALSE(QFileInfo::exists(SoundFolder()));

    // An album that has no pictures to lose comes back as it is.
    m_archive.Sql("DELETE FROM KV_ALBUMPICS");
    EXPECT_TRUE(RestoreArchive());
    EXPECT_EQ(TakeMessages(), "0 pictures have been loaded into the album \"Trip\"");
    EXPECT_EQ(Shown(), "A B Trip");
}

TEST_F(Restore, TheLibraryItselfIsRefusedByEveryName)
{
    Add("First");
    const QFileInfo library(m_library.Path());
    QFile::link(library.filePath(), HomePath("soft.tsa"));
    std::filesystem::create_hard_link(library.filePath().toStdString(), HomePath("hard.tsa").toStdString());
    QFile::link(library.path(), HomePath("linked"));
    const QString albums = m_library.Sql("SELECT ALBUMNAME FROM KV_ALBUMS ORDER BY 1");
    for (const QString& path : {library.filePath(), HomePath("soft.tsa"), HomePath("hard.tsa"),
                                HomePath("linked/") + library.fileName(), library.filePath() + "-wal"}) {
        EXPECT_FALSE(RestoreArchiveFile(m_doc, path));
        EXPECT_EQ(
            TakeMessages(),
            QString(kFailed) + "\n\n" + path +
                "\nThis file holds the album library itself. Please choose another name for the archive.");
    }
    EXPECT_EQ(m_library.Sql("SELECT ALBUMNAME FROM KV_ALBUMS ORDER BY 1"), albums);
}

TEST_F(Restore, AnIdThatCouldNotBeDraggedIsReplaced)
{
    Add("First");
    m_archive.Sql(
        "UPDATE KV_PICINFO SET PICID = 'abcdefghijk'; UPDATE KV_ALBUMPICS SET PICID = 'abcdefghijk';"
        "UPDATE KV_BLOB SET BLOB_PERSON_ID = 'abcdefghijk'");
    ASSERT_TRUE(RestoreArchive());
    TakeMessages();
    EXPECT_EQ(m_library.Sql("SELECT NAME, length(PICID) FROM KV_PICINFO"), "First|5");
}

TEST_F(Restore, AFailedWriteKeepsTheEarlierPicturesAndNothingOfItsOwn)
{
    Add("First", "kept");
    const QString second = Add("Second", "lost");
    Add("Third");
    m_library.Sql("CREATE TRIGGER FULL BEFORE INSERT ON KV_ALBUMPICS WHEN new.PICID = '" + second +
                  "' BEGIN SELECT raise(ABORT, 'disk full'); END");

    EXPECT_FALSE(RestoreArchive());
    EXPECT_THAT(TakeMessages().toStdString(),
                StartsWith(std::string(kFailed) + "\n\n2 picture(s) could not"));
    EXPECT_EQ(Pictures(Id("Trip")), "First");
    ExpectOnlyWholePictures(1);
    EXPECT_EQ(QDir(SoundFolder()).entryList(QDir::Files), QStringList{"First.wav"});
}

TEST_F(Restore, StopKeepsTheAlbumAndIsNoSuccess)
{
    Add("First");
    StopNextProgressDialog();
    EXPECT_FALSE(RestoreArchive());
    EXPECT_EQ(TakeMessages(), QString(kFailed) + "\n\n1 picture(s) could not be loaded from the archive.");
    EXPECT_EQ(Shown(), "A B Trip");
}

TEST_F(Restore, ALargeArchiveArrivesWhetherOrNotTheLogCanPause)
{
    Add("First");
    ASSERT_TRUE(QFile::resize(m_archive.Path(), 100 << 20));
    const QString path = TestLibrary(HomePath("alone.mdb")).Path();
    ASSERT_TRUE(m_doc.OnOpenDocument(path));
    const auto modeDuringPause = [&] {
        const WriteAheadLogPause pause(m_doc.Database());
        return Sql(path, "PRAGMA journal_mode");
    };

    EXPECT_EQ(modeDuringPause(), "delete");
    EXPECT_TRUE(RestoreArchive());
    EXPECT_EQ(Sql(path, "PRAGMA journal_mode"), "wal");

    // Opened in the middle of a pause, it must follow the library back to the log.
    std::optional<WriteAheadLogPause> pause(m_doc.Database());
    LibraryDatabase albumProgram(path, sql::Access::ReadWrite);
    pause.reset();
    EXPECT_EQ(CountAlbumPictures(albumProgram, Id("Trip")), 1);

    TakeMessages();
    EXPECT_EQ(modeDuringPause(), "wal");
    EXPECT_TRUE(RestoreArchive());
    EXPECT_EQ(TakeMessages(), "1 pictures have been loaded into the album \"Trip 2\"");
    EXPECT_EQ(CountAlbumPictures(albumProgram, Id("Trip 2")), 1);
    EXPECT_EQ(Sql(path, "PRAGMA integrity_check"), "ok");
}

TEST_F(Restore, ALargeArchiveBesideAnAlbumProgramGoesInBatchesThatTheEngineKeepsInMemory)
{
    // Written in one transaction, these would not fit in the page cache: the engine would move pages out to
    // the log in the middle of it, and into the statement journal as well.
    constexpr int kPictures = 8;
    const QStringList ids = m_archive.Fill(m_trip, kPictures, PictureOfBytes(QByteArray(6 << 20, 'p')));
    ASSERT_EQ(ids.size(), kPictures);
    ASSERT_TRUE(QFile::resize(m_archive.Path(), 100 << 20));
    LibraryDatabase albumProgram(m_library.Path(), sql::Access::ReadWrite);
    sqlite3* writer = m_doc.Database().Handle();
    int spilled = 0;
    int unused = 0;
    ASSERT_EQ(sqlite3_db_status(writer, SQLITE_DBSTATUS_CACHE_SPILL, &spilled, &unused, true), SQLITE_OK);

    ASSERT_TRUE(RestoreArchive());
    EXPECT_EQ(TakeMessages(), QString("%1 pictures have been loaded into the album \"Trip\"").arg(kPictures));
    ASSERT_EQ(sqlite3_db_status(writer, SQLITE_DBSTATUS_CACHE_SPILL, &spilled, &unused, false), SQLITE_OK);
    EXPECT_EQ(spilled, 0);
    EXPECT_EQ(CountAlbumPictures(albumProgram, Id("Trip")), kPictures);
    ExpectOnlyWholePictures(kPictures);
    const QString data = "SELECT count(*), sum(length(BLOB_SEGMENT)), min(BLOB_SEGMENT) = max(BLOB_SEGMENT) "
                         "FROM KV_BLOB WHERE BLOB_IMAGE_ID = '0'";
    EXPECT_EQ(m_library.Sql(data), m_archive.Sql(data));
    EXPECT_EQ(m_library.Sql("PRAGMA integrity_check"), "ok");
    // Commits wait for the disk again afterwards.
    sql::Rows synchronous = m_doc.Database().Query("PRAGMA synchronous");
    ASSERT_TRUE(synchronous.Next());
    EXPECT_EQ(synchronous.Integer(0), 3);
}

TEST_F(Restore, AnArchiveOnANearlyFullDiskArrivesWithRoomForTheLogOrStopsInTime)
{
    constexpr qint64 kMebibyte = 1 << 20;
    struct Case {
        qint64 diskBytes;
        int pictures; ///< of 4 MiB, which the library takes with little more
        bool fits;    ///< beside a log of one picture and a little more
    };
    constexpr std::array<Case, 3> kCases{{
        {.diskBytes = 115 * kMebibyte, .pictures = 26, .fits = true},
        {.diskBytes = 110 * kMebibyte, .pictures = 26, .fits = false},
        // Put into the log in one go, these would need the room twice over.
        {.diskBytes = 95 * kMebibyte, .pictures = 15, .fits = true},
    }};
    const QString disk = SmallDiskFolder();
    if (disk.isEmpty()) {
        for (const Case& test : kCases) {
            const int status = RunOnSmallDisk(HomePath("small-disk"), test.diskBytes);
            if (status == 77)
                GTEST_SKIP() << "no disk of its own can be mounted here";
            EXPECT_EQ(status, 0) << test.diskBytes;
        }
        return;
    }
    const auto found = std::ranges::find(kCases, QStorageInfo(disk).bytesTotal(), &Case::diskBytes);
    ASSERT_NE(found, kCases.end());
    const auto [diskBytes, pictures, fits] = *found;
    // Each picture takes pages of its own.
    QByteArray bytes(4 * kMebibyte, 'p');
    for (qsizetype page = 0; page < bytes.size(); page += 4096)
        bytes[page] = static_cast<char>(page >> 12);
    m_archive.Fill(m_trip, pictures, PictureOfBytes(bytes));
    const QString path = TestLibrary(disk + "/log.mdb").Path();
    ASSERT_TRUE(HasEnoughDiskSpace(path, QFileInfo(m_archive.Path()).size()));
    ASSERT_TRUE(m_doc.OnOpenDocument(path));
    std::optional<LibraryDatabase> albumProgram(std::in_place, path, sql::Access::ReadWrite);

    EXPECT_EQ(RestoreArchive(), fits);
    const QString messages = TakeMessages();
    const int loaded = CountAlbumPictures(*albumProgram, Id("Trip")).value_or(-1);
    if (fits) {
        EXPECT_EQ(messages, QString("%1 pictures have been loaded into the album \"Trip\"").arg(pictures));
        EXPECT_EQ(loaded, pictures);
    } else {
        EXPECT_EQ(messages,
                  QString(kFailed) + QString("\n\n%1 picture(s) could not be loaded from the archive."
                                             "\n\nThere is not enough disk space to load the pictures.")
                                         .arg(pictures - loaded));
        EXPECT_GT(loaded, pictures / 2);
    }
    // The log was cut back beside the idle album program, and all of it is in the library.
    EXPECT_EQ(QFileInfo(path + "-wal").size(), 0);
    ExpectWholeLibrary(path, loaded, bytes.size());

    albumProgram.reset();
    m_doc.DeleteContents();
    EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
    ExpectWholeLibrary(path, loaded, bytes.size());
}

TEST_F(Restore, WhatIsNoArchiveOrTooLargeAddsNoAlbum)
{
    QFile huge(HomePath("huge.tsa"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(QStorageInfo(HomePath()).bytesTotal() + 1));
    EXPECT_FALSE(RestoreArchiveFile(m_doc, huge.fileName()));
    EXPECT_EQ(TakeMessages(), QString(kFailed) + "\n\nThere is not enough disk space to load the pictures.");

    m_archive.Sql("DELETE FROM KV_ALBUMS");
    for (const QString& path : {m_archive.Path(), HomePath("missing.tsa"), HomePath(),
                                WriteFile(HomePath("text.tsa"), QByteArray(5000, 'x'))}) {
        EXPECT_FALSE(RestoreArchiveFile(m_doc, path));
        EXPECT_THAT(TakeMessages().toStdString(), StartsWith(std::string(kFailed) + "\n\n"));
    }
    EXPECT_EQ(Shown(), "A B");
}

} // namespace
} // namespace tessaly
