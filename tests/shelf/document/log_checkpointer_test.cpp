#include "platform/sql/transaction.h"
#include "shelf/document/log_checkpointer.h"
#include "shelf/document/write_ahead_log.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"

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
        const LogCheckpointer checkpointer(m_library.Database(), kRestart);
        for (int commit = 0; commit < kCommits; ++commit) {
            AddPicture();
            largestLog = std::max(largestLog, LogSize());
            EXPECT_EQ(Count(albumProgram), commit + 1);
        }
    }
    EXPECT_GT(largestLog, kRestart);
    EXPECT_LT(largestLog, kRestart + 3 * kMegabyte);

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
        const LogCheckpointer checkpointer(m_library.Database(), kRestart);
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
        const LogCheckpointer checkpointer(m_library.Database(), kRestart);
        for (int commit = 0; commit < 6; ++commit)
            AddPicture();
        EXPECT_EQ(m_library.Sql("PRAGMA journal_mode"), "delete");
    }
    EXPECT_EQ(m_library.Sql("PRAGMA journal_mode; SELECT count(*) FROM KV_ALBUMPICS"), "wal\n6");
}

} // namespace
} // namespace tessaly
