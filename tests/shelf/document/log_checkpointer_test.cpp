#include "platform/sql/transaction.h"
#include "shelf/document/log_checkpointer.h"
#include "shelf/document/write_ahead_log.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly {
namespace {

using namespace testkit;

constexpr qint64 kMegabyte = 1 << 20;
constexpr qint64 kRestart = 4 * kMegabyte;

class Checkpointing : public testing::Test {
protected:
    Checkpointing() { UseWriteAheadLog(m_library.Database()); }

    /// One commit of about a megabyte.
    void AddPicture() { m_library.Fill(m_album, 1, m_picture); }

    qint64 LogSize() const { return QFileInfo(m_library.Path() + "-wal").size(); }

    static qint64 Count(LibraryDatabase& database)
    {
        sql::Rows rows = database.Query("SELECT count(*) FROM KV_ALBUMPICS");
        return rows.Next() ? rows.Integer(0) : -1;
    }

    TestLibrary m_library{HomePath("log.mdb")};
    const QString m_album = m_library.AddAlbum("Trip");
    const CPicture m_picture = PictureOfBytes(QByteArray(kMegabyte, 'p'));
};

TEST_F(Checkpointing, EveryCommitReachesTheLibraryAndTheLogStartsAgainFromItsBeginning)
{
    LibraryDatabase albumProgram(m_library.Path(), sql::Access::ReadWrite);
    constexpr int kCommits = 24;
    qint64 largestLog = 0;
    {
        const LogCheckpointer checkpointer(m_library.Database(), kCommits * kMegabyte, kRestart);
        for (int commit = 0; commit < kCommits; ++commit) {
            AddPicture();
            largestLog = std::max(largestLog, LogSize());
            EXPECT_EQ(Count(albumProgram), commit + 1);
        }
    }
    // It starts again where the next batch would take it beyond its bound.
    EXPECT_GT(largestLog, kRestart / 2);
    EXPECT_LE(largestLog, kRestart);

    // Nothing is left in the log for a checkpoint to copy, and the engine's own settings are back.
    const QStringList checkpoint = m_library.Sql("PRAGMA wal_checkpoint(PASSIVE)").split('|');
    ASSERT_EQ(checkpoint.size(), 3);
    EXPECT_EQ(checkpoint[0], "0");
    EXPECT_EQ(checkpoint[1], checkpoint[2]);
    EXPECT_EQ(m_library.Sql("SELECT count(*) FROM KV_ALBUMPICS; PRAGMA integrity_check"),
              QString("%1\nok").arg(kCommits));
    sql::Rows limit = m_library.Database().Query("PRAGMA journal_size_limit");
    ASSERT_TRUE(limit.Next());
    EXPECT_EQ(limit.Integer(0), 64 * kMegabyte);
}

TEST_F(Checkpointing, AReaderOfOlderPagesHoldsUpNoCommit)
{
    AddPicture();
    LibraryDatabase albumProgram(m_library.Path(), sql::Access::ReadWrite);
    {
        const sql::Transaction reading(albumProgram, sql::Intent::Read);
        ASSERT_EQ(Count(albumProgram), 1);
        const LogCheckpointer checkpointer(m_library.Database(), 8 * kMegabyte, kRestart);
        for (int commit = 0; commit < 8; ++commit)
            AddPicture();
        EXPECT_EQ(Count(albumProgram), 1);
    }
    EXPECT_EQ(Count(albumProgram), 9);
    EXPECT_EQ(m_library.Sql("PRAGMA integrity_check"), "ok");
}

TEST_F(Checkpointing, LeavesAPausedLogPaused)
{
    {
        const WriteAheadLogPause pause(m_library.Database());
        const LogCheckpointer checkpointer(m_library.Database(), 6 * kMegabyte, kRestart);
        for (int commit = 0; commit < 6; ++commit)
            AddPicture();
        EXPECT_EQ(m_library.Sql("PRAGMA journal_mode"), "delete");
    }
    EXPECT_EQ(m_library.Sql("PRAGMA journal_mode; SELECT count(*) FROM KV_ALBUMPICS"), "wal\n6");
}

TEST_F(Checkpointing, TheLogIsCutBackAfterwards)
{
    constexpr qint64 kLimit = kMegabyte;
    m_library.Database().Execute("PRAGMA journal_size_limit = " + std::to_string(kLimit));
    {
        const LogCheckpointer checkpointer(m_library.Database(), 12 * kMegabyte, kRestart);
        for (int commit = 0; commit < 12; ++commit)
            AddPicture();
        ASSERT_GT(LogSize(), 2 * kLimit);
    }
    EXPECT_LE(LogSize(), kLimit);
    EXPECT_EQ(m_library.Sql("SELECT count(*) FROM KV_ALBUMPICS; PRAGMA integrity_check"), "12\nok");
}

constexpr qint64 kSmallDiskBytes = 40 * kMegabyte;

TEST(CheckpointingOnASmallDisk, TheLogNeedsLittleMoreRoomThanTheEngineGivesIt)
{
    const QString disk = SmallDiskFolder();
    if (disk.isEmpty()) {
        const int status = RunOnSmallDisk(HomePath("small-disk"), kSmallDiskBytes);
        if (status == 77)
            GTEST_SKIP() << "no disk of its own can be mounted here";
        EXPECT_EQ(status, 0);
        return;
    }
    // Well over half of the disk: with the log as large again, it would not fit.
    constexpr int kPictures = 28;
    TestLibrary library(disk + "/log.mdb");
    UseWriteAheadLog(library.Database());
    const QString album = library.AddAlbum("Trip");
    const CPicture picture = PictureOfBytes(QByteArray(kMegabyte, 'p'));
    {
        const LogCheckpointer checkpointer(library.Database(), kPictures * kMegabyte);
        for (int commit = 0; commit < kPictures; ++commit)
            library.Fill(album, 1, picture);
    }
    EXPECT_EQ(library.Sql("SELECT count(*) FROM KV_ALBUMPICS; PRAGMA integrity_check"),
              QString("%1\nok").arg(kPictures));
}

} // namespace
} // namespace tessaly
