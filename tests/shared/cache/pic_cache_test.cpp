#include "platform/base/nested_dispatch.h"
#include "shared/cache/pic_cache.h"
#include "shared/database/kv_pic_set.h"
#include "shared/drives/file_not_found_dialog.h"
#include "shared/picture/crc32.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/kit/volumes/fake_volumes.h"

#include <QComboBox>
#include <QTest>

#include <sqlite3.h>

namespace tessaly {
namespace {

using namespace testkit;
using Choice = CDlgFileNotFound::Choice;

constexpr auto kUpdateOthers =
    "Do you want to find other pictures whose files have moved, and update them now?";
const FakeVolumes::Disk kHolidayDisk{.serial = 0x1234, .label = "HOLIDAY"};

void ExpectFileNotFound(
    Choice choice, const std::function<void(QDialog&)>& meanwhile = [](QDialog&) {})
{
    ExpectDialog([=](QDialog& dialog) {
        meanwhile(dialog);
        dynamic_cast<CDlgFileNotFound&>(dialog).SetChoice(choice);
        dialog.accept();
    });
}

void ExpectDiskMovedTo(const QString& drive)
{
    ExpectFileNotFound(Choice::InsertDisk,
                       [=](QDialog& dialog) { Child<QComboBox>(dialog, "drive").setCurrentText(drive); });
}

testing::AssertionResult Shows(const CachedPicture& cached, QSize size, QColor color)
{
    constexpr int kJpegError = 6;
    return PixelsMatch(cached.picture.ToImage(), SolidBitmap(size, color).Image(), kJpegError);
}

/// Tells the text of each statement as `database` starts it, before the statement takes any lock, and as it
/// ends, when it holds none of its own any more.
class StatementWatch {
public:
    enum class Moment { Start, End };

    StatementWatch(sql::Database& database, std::function<void(Moment, const QString&)> told)
        : m_handle(database.Handle()), m_told(std::move(told))
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &Told, this);
    }
    ~StatementWatch() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    Q_DISABLE_COPY_MOVE(StatementWatch)

private:
    static int Told(unsigned event, void* watch, void* statement, void*)
    {
        static_cast<StatementWatch*>(watch)->m_told(
            event == SQLITE_TRACE_STMT ? Moment::Start : Moment::End,
            QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))));
        return 0;
    }

    sqlite3* m_handle;
    std::function<void(Moment, const QString&)> m_told;
};

/// Pictures are red and thumbnails blue, so that it shows which was used.
class PicCache : public testing::Test {
protected:
    PicCache()
    {
        QObject::connect(cache.get(), &CPicCache::PictureReady, [this](const QString& key) {
            readyKeys << key;
            delivered << cache->Lookup(key).value();
        });
    }

    QString AddStored(QSize size = {400, 280}, QSize thumbnail = {})
    {
        return library.AddPicture(album, JpegPicture(size), {},
                                  thumbnail.isValid() ? JpegPicture(thumbnail, Qt::blue) : CPicture());
    }

    QString AddLinked(const QString& path)
    {
        CPicture link;
        link.SetLinkedFile({WriteFile(path, JpegPicture({400, 280}).Data())});
        return library.AddPicture(album, link, {}, JpegPicture({200, 140}, Qt::blue));
    }

    [[nodiscard]] bool Finishes(const QString& key)
    {
        return WaitUntil([&] { return !cache->IsRequested(key); });
    }

    FakeVolumes volumes;
    TestLibrary library;
    CKVPicSet blobs{library.Database()};
    QString album = library.AddAlbum("Album");
    std::unique_ptr<CPicCache> cache = std::make_unique<CPicCache>(library.Database());
    QStringList readyKeys;
    QList<CachedPicture> delivered;
};

TEST_F(PicCache, UsesTheThumbnailOnlyWhenItIsLargeEnough)
{
    cache->SetDisplayOptions({.maxSize = {200, 143}, .thumbnails = true});
    EXPECT_TRUE(Shows(cache->GetPicture(AddStored({400, 280}, {190, 140})), {190, 140}, Qt::blue));
    EXPECT_TRUE(Shows(cache->GetPicture(AddStored({400, 280}, {100, 70})), {200, 140}, Qt::red));
    EXPECT_TRUE(Shows(cache->GetPicture(AddStored({400, 280})), {200, 140}, Qt::red));
    EXPECT_TRUE(Shows(cache->GetPicture(AddStored({40, 30})), {40, 30}, Qt::red));
}

TEST_F(PicCache, ReadsAPictureOnceUntilItsNewDataIsStored)
{
    const QString key = AddStored({8, 8});
    cache->GetPicture(key);
    const CPicture changed = JpegPicture({8, 8}, Qt::green);
    EXPECT_FALSE(cache->DropIfStored(key, Crc32(changed.Data()), 0));

    ASSERT_TRUE(blobs.WritePrepared(key, BlobKind::Picture, changed));
    cache->SetDisplayOptions({});
    EXPECT_TRUE(Shows(cache->GetPicture(key), {8, 8}, Qt::red));
    EXPECT_TRUE(cache->DropIfStored(key, Crc32(changed.Data()), 0));
    EXPECT_TRUE(Shows(cache->GetPicture(key), {8, 8}, Qt::green));
    EXPECT_FALSE(cache->DropIfStored("nokey", 0, 0));
}

TEST_F(PicCache, EvictsWhatWasUnusedForLongest)
{
    constexpr qint64 kCharge = 20 * 20 * 3 + 188;
    CPicCache small(library.Database(), 4 * kCharge);
    EXPECT_FALSE(small.IsNearlyFull());
    QStringList keys;
    for (int i = 0; i < 4; ++i) {
        keys << AddStored({20, 20});
        small.GetPicture(keys.last());
        EXPECT_EQ(small.IsNearlyFull(), i > 0);
    }
    small.Lookup(keys[0]);
    small.Lookup(keys[1], MarkUsed::No);
    small.GetPicture(AddStored({20, 20}));
    EXPECT_EQ(small.GetCount(), 4);
    EXPECT_TRUE(small.Lookup(keys[0]));
    EXPECT_FALSE(small.Lookup(keys[1]));

    const QString large = AddStored({100, 100});
    small.GetPicture(large);
    EXPECT_EQ(small.GetCount(), 1);
    EXPECT_TRUE(small.Lookup(large));
}

TEST_F(PicCache, WhatCannotBeLoadedGivesItsErrorAndThePlaceholder)
{
    const QString damaged = library.AddPicture(album, PictureOfBytes("not a picture at all"));
    const QString gone = AddLinked(HomePath("gone.jpg"));
    QFile::remove(HomePath("gone.jpg"));

    for (const bool placeholder : {true, false}) {
        cache->SetDisplayOptions(
            {.maxSize = {100, 100}, .placeholder = placeholder, .askForMissingFiles = false});
        for (const auto& [key, error] : {std::pair{QString("nokey"), PicLoadError::NotInDatabase},
                                         {damaged, PicLoadError::InvalidData},
                                         {gone, PicLoadError::FileNotFound}}) {
            const CachedPicture cached = cache->GetPicture(key);
            EXPECT_EQ(cached.error, error);
            EXPECT_EQ(cached.linked, key == gone);
            EXPECT_EQ(cached.picture.GetDimensions().width(), placeholder ? 100 : 0);
        }
        EXPECT_THAT(TakeMessages().toStdString(), testing::StartsWith("Error decompressing image data."));
    }
}

TEST_F(PicCache, AStoredPictureWithASegmentLostIsInvalidDataNotMissing)
{
    // One is read here, the other, being large, by the pool.
    const QByteArray medium = PngBytes(PhotoBitmap({400, 300}));
    const QByteArray large = PngBytes(PhotoBitmap({600, 400}));
    ASSERT_GT(medium.size(), GetBlobSegmentSize());
    ASSERT_LT(medium.size(), 256 << 10);
    ASSERT_GT(large.size(), 300'000);
    for (const QString& damage :
         {QString("DELETE FROM KV_BLOB WHERE BLOB_SEGMENT_NO = '1'"),
          QString("UPDATE KV_BLOB SET BLOB_SEGMENT = NULL WHERE BLOB_SEGMENT_NO = '0'")}) {
        for (const QByteArray& bytes : {medium, large}) {
            const QString key = library.AddPicture(album, PictureOfBytes(bytes));
            library.Sql(damage + QString(" AND BLOB_PERSON_ID = '%1'").arg(key));

            cache->Request(key);
            ASSERT_TRUE(Finishes(key));
            EXPECT_EQ(cache->Lookup(key)->error, PicLoadError::InvalidData) << qPrintable(damage);
            EXPECT_EQ(TakeMessages(), "");
            cache->Remove(key);
            EXPECT_EQ(cache->GetPicture(key).error, PicLoadError::InvalidData) << qPrintable(damage);
            EXPECT_EQ(TakeMessages(), "Image data is invalid");
        }
    }
}

TEST_F(PicCache, RewritesTheLinksOfMovedFiles)
{
    const QString oldDrive = volumes.Plug("old", kHolidayDisk);
    const QString first = AddLinked(oldDrive + "/a.jpg");
    const QString second = AddLinked(oldDrive + "/b.jpg");
    volumes.Unplug("old");
    const QString newDrive = volumes.Plug("new", kHolidayDisk);

    ExpectDiskMovedTo(newDrive);
    ExpectMessageBox(kUpdateOthers, QMessageBox::No);
    EXPECT_TRUE(Shows(cache->GetPicture(first), {400, 280}, Qt::red));
    EXPECT_EQ(blobs.ReadLink(first)->path, newDrive + "/a.jpg");
    EXPECT_EQ(blobs.ReadLink(second)->path, oldDrive + "/b.jpg");

    cache->Request(second);
    ASSERT_TRUE(Finishes(second));
    EXPECT_TRUE(Shows(delivered.value(0), {400, 280}, Qt::red));
    EXPECT_EQ(blobs.ReadLink(second)->path, newDrive + "/b.jpg");
}

TEST_F(PicCache, UpdatesAllLinksWhenAskedButNotOverAPictureStoredMeanwhile)
{
    const QString oldDrive = volumes.Plug("old", kHolidayDisk);
    const QString first = AddLinked(oldDrive + "/a.jpg");
    const QString second = AddLinked(oldDrive + "/b.jpg");
    volumes.Unplug("old");
    const QString newDrive = volumes.Plug("new", kHolidayDisk);

    const CPicture edited = JpegPicture({8, 8}, Qt::green);
    ExpectFileNotFound(Choice::InsertDisk, [&](QDialog& dialog) {
        Child<QComboBox>(dialog, "drive").setCurrentText(newDrive);
        blobs.WritePrepared(first, BlobKind::Picture, edited);
    });
    ExpectMessageBox(kUpdateOthers, QMessageBox::Yes);
    cache->GetPicture(first);
    EXPECT_EQ(blobs.ReadBlob(first, BlobKind::Picture)->Data(), edited.Data());
    EXPECT_EQ(blobs.ReadLink(second)->path, newDrive + "/b.jpg");
}

TEST_F(PicCache, RequestsAreLoadedLaterAndFailWithoutAMessage)
{
    const QByteArray png = PngBytes(PhotoBitmap({600, 400}));
    ASSERT_GT(png.size(), 300'000) << "must be large enough to be read by the pool";
    const QString large = library.AddPicture(album, PictureOfBytes(png));
    const QString ahead = library.AddPicture(album, PictureOfBytes("not a picture at all"));
    const QString visible = library.AddPicture(album, PictureOfBytes("not a picture either"));

    cache->Request(ahead, LoadPriority::Ahead);
    cache->Request(large);
    cache->Request(large);
    EXPECT_EQ(cache->GetCount(), 0);
    ASSERT_TRUE(Finishes(large) && Finishes(ahead));
    EXPECT_THAT(readyKeys, testing::UnorderedElementsAre(large, ahead));
    EXPECT_TRUE(PixelsMatch(cache->Lookup(large)->picture.ToImage(), QImage::fromData(png)));
    EXPECT_EQ(TakeMessages(), "");

    cache->Request(large);
    EXPECT_FALSE(cache->IsRequested(large));
    cache->Request(visible);
    ASSERT_TRUE(Finishes(visible));
    EXPECT_EQ(cache->Lookup(visible)->error, PicLoadError::InvalidData);
    EXPECT_EQ(TakeMessages(), "");
}

// Another program takes its lock as the picture's rows are about to be read, after anything that the cache
// may have looked at before, and lets it go at the next statement. The picture is read again, never kept as
// missing.
TEST_F(PicCache, APictureThatALockKeepsFromItsReadIsReadAgain)
{
    library.Database().Execute("PRAGMA journal_mode = DELETE"); // readers wait for a writer
    const QString key = AddStored();
    sql::Database other(library.Path(), sql::Access::ReadWrite);
    enum class Lock { NotYet, Held, Gone };
    const auto firstReadMeetsALock = [&](Lock& lock) {
        return std::make_unique<StatementWatch>(library.Database(),
                                                [&](StatementWatch::Moment moment, const QString& sql) {
                                                    if (moment != StatementWatch::Moment::Start)
                                                        return;
                                                    if (lock == Lock::NotYet && sql.contains("BLOB_FORMAT")) {
                                                        other.Execute("BEGIN EXCLUSIVE");
                                                        lock = Lock::Held;
                                                    } else if (lock == Lock::Held) {
                                                        other.Execute("ROLLBACK");
                                                        lock = Lock::Gone;
                                                    }
                                                });
    };

    Lock lock = Lock::NotYet;
    auto watch = firstReadMeetsALock(lock);
    cache->Request(key);
    ASSERT_TRUE(Finishes(key));
    EXPECT_EQ(lock, Lock::Gone);
    EXPECT_EQ(cache->Lookup(key)->error, PicLoadError::None);
    EXPECT_TRUE(Shows(*cache->Lookup(key), {400, 280}, Qt::red));
    EXPECT_EQ(TakeMessages(), "");

    cache = std::make_unique<CPicCache>(library.Database()); // which has read nothing yet
    lock = Lock::NotYet;
    watch.reset();
    watch = firstReadMeetsALock(lock);
    EXPECT_TRUE(cache->GetPicture(key).picture.IsEmpty());
    EXPECT_THAT(TakeMessages().toStdString(), testing::HasSubstr("locked"));
    EXPECT_FALSE(cache->Lookup(key)) << "nothing is kept";
    EXPECT_TRUE(Shows(cache->GetPicture(key), {400, 280}, Qt::red));
}

/// Another program that takes its lock as the pool's own connection starts to read a picture's rows, once.
class LockOnThePoolsRead {
public:
    explicit LockOnThePoolsRead(const QString& path) : m_other(path, sql::Access::ReadWrite)
    {
        s_self = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Opened));
    }
    ~LockOnThePoolsRead()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Opened));
        s_self = nullptr;
    }
    Q_DISABLE_COPY_MOVE(LockOnThePoolsRead)

    bool Taken() const { return m_taken; }
    void Release() { m_other.Execute("ROLLBACK"); }

private:
    static int Opened(sqlite3* connection, char**, const void*)
    {
        sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, &Started, nullptr);
        return SQLITE_OK;
    }

    static int Started(unsigned, void*, void* statement, void*)
    {
        const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        if (s_self && sql.contains("BLOB_SEGMENT_NO") && !s_self->m_taken.exchange(true))
            s_self->m_other.Execute("BEGIN EXCLUSIVE");
        return 0;
    }

    static inline LockOnThePoolsRead* s_self = nullptr;
    sql::Database m_other;
    std::atomic<bool> m_taken = false;
};

// A large picture is read on the pool, after the main thread has read what tells where it is. Another program
// that takes its lock in between keeps it from being read, not from being there.
TEST_F(PicCache, ALargePictureThatALockKeepsFromThePoolIsReadAgain)
{
    library.Database().Execute("PRAGMA journal_mode = DELETE"); // readers wait for a writer
    const QByteArray png = PngBytes(PhotoBitmap({600, 400}));
    ASSERT_GT(png.size(), 300'000) << "must be large enough to be read by the pool";
    const QString key = library.AddPicture(album, PictureOfBytes(png));
    LockOnThePoolsRead other(library.Path());
    cache->Request(key);
    EXPECT_TRUE(WaitUntil([&] { return other.Taken(); }));
    QTest::qWait(800); // the pool's tries meet the lock
    const auto kept = cache->Lookup(key);
    EXPECT_TRUE(!kept || kept->error == PicLoadError::None) << "no picture is taken for damaged";
    other.Release();
    ASSERT_TRUE(Finishes(key));
    EXPECT_TRUE(PixelsMatch(cache->Lookup(key)->picture.ToImage(), QImage::fromData(png)));
    EXPECT_EQ(TakeMessages(), "");
}

TEST_F(PicCache, StaleResultsAreDropped)
{
    const QString key = AddStored();
    const QString other = AddStored();
    const auto withdrawals = std::to_array<std::function<void()>>({
        [&] { cache->Withdraw(key); },
        [&] { cache->WithdrawAllExcept({other}); },
        [&] { cache->Remove(key); },
        [&] { cache->RemoveAll(); },
        [&] {
            cache->SetDisplayOptions({.maxSize = {100, 100}});
        },
    });
    int side = 10;
    for (const auto& withdraw : withdrawals) {
        cache->RemoveAll();
        delivered.clear();
        cache->Request(key);
        // Timers fire in turn: this one comes when the job has started, and before its result.
        bool withdrawn = false;
        QTimer next;
        next.setSingleShot(true);
        next.callOnTimeout([&] {
            withdraw();
            withdrawn = true;
        });
        next.start(0);
        ASSERT_TRUE(WaitUntil([&] { return withdrawn; }));

        ++side;
        blobs.WritePrepared(key, BlobKind::Picture, JpegPicture({side, side}, Qt::green));
        cache->Request(key);
        ASSERT_TRUE(Finishes(key));
        ASSERT_EQ(delivered.size(), 1);
        EXPECT_TRUE(Shows(delivered[0], {side, side}, Qt::green));
    }
}

TEST_F(PicCache, ADenseScreenGetsTheThumbnailFirstAndKeepsItWhenTheDiskIsAway)
{
    cache->SetDisplayOptions({.maxSize = {300, 210}, .devicePixelRatio = 2, .thumbnails = true});
    const QString key = AddLinked(volumes.Plug("disc", kHolidayDisk) + "/a.jpg");
    cache->Request(key);
    ASSERT_TRUE(Finishes(key));
    ASSERT_EQ(delivered.size(), 2);
    EXPECT_TRUE(delivered[0].provisional);
    EXPECT_TRUE(Shows(delivered[0], {300, 210}, Qt::blue));
    EXPECT_FALSE(delivered[1].provisional);
    EXPECT_TRUE(Shows(delivered[1], {300, 210}, Qt::red));

    volumes.Unplug("disc");
    cache->RemoveAll();
    EXPECT_TRUE(Shows(cache->GetPicture(key), {300, 210}, Qt::blue));
}

TEST_F(PicCache, AsksOneQuestionAtATimeAndNotDuringAnotherCommand)
{
    const QString drive = volumes.Plug("disc", kHolidayDisk);
    const QString first = AddLinked(drive + "/a.jpg");
    const QString second = AddLinked(drive + "/b.jpg");
    const QString stored = AddStored();
    volumes.Unplug("disc");

    for (const QString& key : {first, second, stored})
        cache->Request(key);
    {
        const NestedDispatch command;
        ASSERT_TRUE(Finishes(stored));
        EXPECT_TRUE(cache->IsRequested(first));
    }
    ExpectFileNotFound(Choice::DiskUnavailable,
                       [&](QDialog&) { EXPECT_TRUE(cache->GetPicture(second).picture.IsEmpty()); });
    ASSERT_TRUE(Finishes(first) && Finishes(second));
    EXPECT_EQ(cache->Lookup(second)->error, PicLoadError::FileNotFound);

    cache->RemoveAll();
    ExpectFileNotFound(Choice::CannotLocate);
    cache->GetPicture(second);
}

TEST_F(PicCache, MayBeDestroyedUnderItsOwnQuestionWithWorkUnderWay)
{
    const QString missing = AddLinked(HomePath("gone.jpg"));
    QFile::remove(HomePath("gone.jpg"));
    for (const QString& key : {AddStored(), AddStored(), missing, AddStored()})
        cache->Request(key);

    ExpectFileNotFound(Choice::CannotLocate, [&](QDialog&) { cache.reset(); });
    EXPECT_TRUE(WaitUntil([&] { return !cache; }));
}

} // namespace
} // namespace tessaly
