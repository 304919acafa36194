#include "tests/kit/kit.h"
#include "tests/player/package/package_files.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/resource.h>

namespace tessaly::player::test {
namespace {

using namespace testkit;

PackageTail TwoFieldTail()
{
    PackageTail tail;
    tail.header = {.showNames = true,
                   .soundsPresent = true,
                   .picturesIncluded = true,
                   .maxWidth = 400,
                   .maxHeight = 300,
                   .thumbnailsIncluded = true,
                   .thumbnailBox = 100,
                   .delayMs = 3000,
                   .fieldZeroIndex = 0,
                   .midiIncluded = true,
                   .linkButton = true};
    tail.midi = {std::byte{'M'}, std::byte{'M'}};
    tail.link = "L";
    tail.fieldNames = {"F"};
    return tail;
}

std::vector<PictureRecord> TwoRecords()
{
    return {{.name = "ab",
             .fieldTexts = {"x"},
             .thumbnail = Bytes("TTT"),
             .picture = Bytes("PPPP"),
             .sound = Bytes("S")},
            {.name = "", .fieldTexts = {""}, .thumbnail = Bytes("ttt"), .picture = Bytes("pppp")}};
}

QStringList FolderEntries()
{
    return QDir(HomePath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Player "PLAYER" is 6 bytes. Record 0: name at 6 (4 + 2), field at 12 (4 + 1), thumbnail 17..20, picture
// 20..24, sound 24..25. Record 1: name at 25, field at 29, thumbnail 33..36, picture 36..40. Header at 40,
// music length at 96, music 100..102, link 102..107, field name 107..112, directory 112..168, trailer
// 168..180.
TEST(PackageWriter, LaysThePackageOutByteForByte)
{
    const QString path = HomePath("pictures.run");
    PackageWriter writer(path.toStdString(), TwoFieldTail());
    ASSERT_TRUE(writer.Start(Bytes("PLAYER")));
    for (const PictureRecord& record : TwoRecords())
        ASSERT_EQ(writer.Append(record), AppendResult::Appended);
    ASSERT_TRUE(writer.Finish());

    QByteArray expected = "PLAYER";
    expected += Le(2) + "ab" + Le(1) + "x" + "TTT" + "PPPP" + "S";
    expected += Le(0) + Le(0) + "ttt" + "pppp";
    for (const int value : {2, 1, 1, 1, 400, 300, 1, 100, 100, 3000, 1, 0, 1, 1})
        expected += Le(value);
    expected += Le(2) + "MM" + Le(1) + "L" + Le(1) + "F";
    for (const int value : {6, 17, 3, 20, 4, 24, 1, 25, 33, 3, 36, 4, 0, 0})
        expected += Le(value);
    expected += Le(40) + "14159265";
    EXPECT_EQ(ReadFile(path).toHex(' '), expected.toHex(' '));
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(FolderEntries(), QStringList{"pictures.run"});

    // Texts: 6 + 5 + 4 + 4 of the records, 56 of the header, 5 of the field name, 12 of the trailer. Sounds:
    // 1 of the sound, 4 + 2 of the music, 4 + 1 of the link.
    EXPECT_EQ(writer.Size(), 180);
    EXPECT_EQ(writer.Totals().pictures, 3 + 4 + 3 + 4);
    EXPECT_EQ(writer.Totals().text, 19 + 56 + 5 + 12);
    EXPECT_EQ(writer.Totals().sounds, 1 + 6 + 5);
    EXPECT_EQ(writer.Totals().soundCount, 1);
}

TEST(PackageWriter, RefusesWhatThePlayerWouldRefuse)
{
    const auto refused = [](PackageTail tail) {
        PackageWriter writer(HomePath("p.run").toStdString(), std::move(tail));
        return !writer.Start(Bytes("PLAYER")) && writer.Error() == std::errc::invalid_argument;
    };
    PackageTail tail = TwoFieldTail();
    tail.header.fieldZeroIndex = 1;
    EXPECT_TRUE(refused(tail));
    tail = TwoFieldTail();
    tail.header.thumbnailBox = 90;
    EXPECT_TRUE(refused(tail));
    tail = TwoFieldTail();
    tail.fieldNames.assign(10, "F");
    EXPECT_TRUE(refused(tail));
    tail = TwoFieldTail();
    tail.header.delayMs = -1;
    EXPECT_TRUE(refused(tail));
    tail = TwoFieldTail();
    tail.header.maxHeight = -300;
    EXPECT_TRUE(refused(tail));

    PackageWriter writer(HomePath("p.run").toStdString(), TwoFieldTail());
    ASSERT_TRUE(writer.Start(Bytes("PLAYER")));
    EXPECT_EQ(writer.Append({.name = "no fields", .picture = Bytes("p")}), AppendResult::Failed);
    EXPECT_EQ(writer.Error(), std::errc::invalid_argument);
    EXPECT_THAT(FolderEntries(), testing::IsEmpty());

    // Thumbnails and pictures are both promised: a record without either would make the package unreadable.
    for (const PictureRecord& lacking : {PictureRecord{.fieldTexts = {"x"}, .thumbnail = Bytes("t")},
                                         PictureRecord{.fieldTexts = {"x"}, .picture = Bytes("p")}}) {
        PackageWriter partial(HomePath("p.run").toStdString(), TwoFieldTail());
        ASSERT_TRUE(partial.Start(Bytes("PLAYER")));
        EXPECT_EQ(partial.Append(lacking), AppendResult::Failed);
        EXPECT_EQ(partial.Error(), std::errc::invalid_argument);
    }
}

TEST(PackageWriter, ClearsSoundsPresentWhenNoSoundWasStored)
{
    const QString path = HomePath("p.run");
    auto records = TwoRecords();
    records[0].sound = {};
    WritePackage(path, "PLAYER", TwoFieldTail(), records);
    const QByteArray file = ReadFile(path);
    EXPECT_EQ(IntAt(file, Locate(file).Header(2)), 0);
}

// Record 0 needs 6 + 19 + 28 = 53 bytes by the user's count, record 1 another 25 + 15 + 56 = 96; the whole
// file is 180 bytes.
TEST(PackageWriter, StopsAtTheUserLimitAndAtTheLargestPackage)
{
    struct Case {
        WriterLimits limits;
        std::vector<AppendResult> results;
    };
    using enum AppendResult;
    const Case cases[] = {
        {{.sizeLimit = 52}, {OverSizeLimit}},
        {{.sizeLimit = 53}, {Appended, OverSizeLimit}},
        {{.sizeLimit = 95}, {Appended, OverSizeLimit}},
        {{.sizeLimit = 96}, {Appended, Appended}}, // the tail is not counted
        {{.largestPackage = 179}, {Appended, OverLargestPackage}},
        {{.largestPackage = 180}, {Appended, Appended}},
        {{.sizeLimit = 1000, .largestPackage = 120}, {OverLargestPackage}},
    };
    for (const Case& c : cases) {
        const QString path = HomePath("limited.run");
        PackageWriter writer(path.toStdString(), TwoFieldTail(), c.limits);
        ASSERT_TRUE(writer.Start(Bytes("PLAYER")));
        const auto records = TwoRecords();
        std::vector<AppendResult> results;
        for (const PictureRecord& record : records) {
            results.push_back(writer.Append(record));
            if (results.back() != Appended)
                break;
        }
        EXPECT_EQ(results, c.results) << c.limits.sizeLimit.value_or(-1) << " " << c.limits.largestPackage;
        EXPECT_EQ(writer.Finish(), writer.RecordCount() > 0);
        if (writer.RecordCount() > 0) {
            EXPECT_LE(QFileInfo(path).size(), c.limits.largestPackage);
        }
        EXPECT_EQ(QFile::exists(path), writer.RecordCount() > 0);
        QFile::remove(path);
        EXPECT_THAT(FolderEntries(), testing::IsEmpty());
    }
}

TEST(PackageWriter, LeavesNothingBehindAndKeepsTheTargetUnlessFinished)
{
    const QString path = WriteFile(HomePath("old.run"), "old");
    {
        PackageWriter empty(path.toStdString(), TwoFieldTail());
        ASSERT_TRUE(empty.Start(Bytes("PLAYER")));
        EXPECT_FALSE(empty.Finish());
        EXPECT_EQ(empty.Error(), std::errc::invalid_argument);
    }
    {
        PackageWriter dropped(path.toStdString(), TwoFieldTail());
        ASSERT_TRUE(dropped.Start(Bytes("PLAYER")));
        ASSERT_EQ(dropped.Append(TwoRecords()[0]), AppendResult::Appended);
        EXPECT_EQ(FolderEntries().size(), 2);
        const QString temporary = HomePath(FolderEntries().filter(".old.run.").value(0));
        EXPECT_EQ(QFile::permissions(temporary),
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    {
        PackageWriter cancelled(path.toStdString(), TwoFieldTail());
        ASSERT_TRUE(cancelled.Start(Bytes("PLAYER")));
        cancelled.Abandon();
        EXPECT_FALSE(cancelled.Finish());
    }
    PackageWriter nowhere(HomePath("missing/p.run").toStdString(), TwoFieldTail());
    EXPECT_FALSE(nowhere.Start(Bytes("PLAYER")));
    EXPECT_EQ(nowhere.Error(), std::errc::no_such_file_or_directory);
    EXPECT_EQ(FolderEntries(), QStringList{"old.run"});
    EXPECT_EQ(ReadFile(path), "old");
}

TEST(PackageWriter, RemovesThePartialFileWhenTheDiskRefusesAWrite)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{.rlim_cur = 100, .rlim_max = RLIM_INFINITY};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString path = HomePath("p.run");
    PackageWriter writer(path.toStdString(), TwoFieldTail());
    ASSERT_TRUE(writer.Start(Bytes("PLAYER")));
    const std::vector<std::byte> big(200, std::byte{7});
    EXPECT_EQ(writer.Append({.name = "big", .fieldTexts = {"x"}, .thumbnail = big, .picture = big}),
              AppendResult::Failed);
    EXPECT_EQ(writer.Error(), std::errc::file_too_large);
    EXPECT_EQ(writer.Append(TwoRecords()[1]), AppendResult::Failed);
    EXPECT_FALSE(writer.Finish());
    EXPECT_THAT(FolderEntries(), testing::IsEmpty());
}

} // namespace
} // namespace tessaly::player::test
