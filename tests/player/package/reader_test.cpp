#include "tests/kit/kit.h"
#include "tests/player/package/package_files.h"

#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace tessaly::player::test {
namespace {

using namespace testkit;

PackageReader Opened(std::variant<PackageReader, PackageFault> result)
{
    if (const auto* fault = std::get_if<PackageFault>(&result))
        ADD_FAILURE() << "fault " << static_cast<int>(*fault);
    return std::get<PackageReader>(std::move(result));
}

std::string Text(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

PackageTail ThreeFieldTail()
{
    PackageTail tail;
    tail.header = {.showNames = true,
                   .soundsPresent = true,
                   .picturesIncluded = true,
                   .thumbnailsIncluded = true,
                   .thumbnailBox = 80,
                   .delayMs = 2500,
                   .fieldZeroIndex = 1,
                   .midiIncluded = true};
    tail.midi = {std::byte{1}, std::byte{2}, std::byte{3}};
    tail.fieldNames = {"Title", "Name", "Notes"};
    return tail;
}

std::vector<PictureRecord> ThreeFieldRecords()
{
    return {{.name = "Sea",
             .fieldTexts = {"Waves", "Sea", ""},
             .thumbnail = Bytes("t0"),
             .picture = Bytes("pic0")},
            {.name = "Été",
             .fieldTexts = {"", "Été", "Sur la plage"},
             .thumbnail = Bytes("t1"),
             .picture = Bytes("pic1"),
             .sound = Bytes("RIFF")}};
}

QByteArray ThreeFieldPackage()
{
    const QString path = HomePath("three.run");
    WritePackage(path, "#!player", ThreeFieldTail(), ThreeFieldRecords());
    return ReadFile(path);
}

TEST(PackageReader, GivesBackWhatWasWritten)
{
    const QString path = HomePath("three.run");
    WritePackage(path, "#!player", ThreeFieldTail(), ThreeFieldRecords());
    const PackageReader reader = Opened(OpenPackage(path));

    PackageHeader expected = ThreeFieldTail().header;
    expected.count = 2;
    expected.fieldCount = 3;
    EXPECT_EQ(reader.Header(), expected);
    EXPECT_EQ(reader.Midi(), ThreeFieldTail().midi);
    EXPECT_EQ(reader.FieldNames(), ThreeFieldTail().fieldNames);
    EXPECT_EQ(reader.Link(), "");
    ASSERT_EQ(reader.Entries().size(), 2u);
    EXPECT_EQ(reader.Entries()[0].textOffset, 8);
    const auto records = ThreeFieldRecords();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto texts = reader.Texts(i);
        ASSERT_TRUE(texts);
        EXPECT_EQ(texts->name, records[i].name);
        EXPECT_EQ(texts->fields, records[i].fieldTexts);
        const DirectoryEntry& entry = reader.Entries()[i];
        EXPECT_EQ(Text(*reader.Read(entry.thumbnail)), Text(records[i].thumbnail));
        EXPECT_EQ(Text(*reader.Read(entry.picture)), Text(records[i].picture));
        EXPECT_EQ(Text(*reader.Read(entry.sound)), Text(records[i].sound));
    }
    EXPECT_EQ(reader.Entries()[0].sound, ByteRange{});
    EXPECT_FALSE(reader.Texts(2));
}

TEST(PackageReader, ReadsThumbnailOnlyPackagesWithoutNames)
{
    PackageTail tail;
    tail.header = {.thumbnailsIncluded = true, .thumbnailBox = 120, .delayMs = 0};
    const QString path = HomePath("thumbs.run");
    WritePackage(path, "#!player", tail, {{.thumbnail = Bytes("a")}, {.thumbnail = Bytes("bb")}});
    const PackageReader reader = Opened(OpenPackage(path));
    const QByteArray file = ReadFile(path);
    EXPECT_EQ(reader.Header().delayMs, 1);
    EXPECT_EQ(IntAt(file, Locate(file).Header(9)), 0);
    for (std::size_t i = 0; i < 2; ++i) {
        const DirectoryEntry& entry = reader.Entries()[i];
        EXPECT_EQ(entry.picture, ByteRange{});
        EXPECT_EQ(IntAt(file, entry.textOffset), 0);
        EXPECT_EQ(entry.thumbnail.offset, entry.textOffset + 4);
        EXPECT_EQ(reader.Texts(i)->name, "");
    }
    EXPECT_EQ(reader.Header().fieldZeroIndex, -1);
    EXPECT_FALSE(reader.Header().picturesIncluded);
}

TEST(PackageReader, ShowsMusicAndLinkOnlyWhenThereAreSome)
{
    struct Case {
        bool midiChosen;
        std::vector<std::byte> midi;
        bool linkChosen;
        std::string link;
        bool midiShown;
        bool linkShown;
    };
    const Case cases[] = {
        {true, {}, true, "", false, false},                                // music chosen but unreadable
        {true, {std::byte{9}}, true, "https://example.org/é", true, true}, // UTF-8 kept as it is
        {false, {}, false, "", false, false},
    };
    for (const Case& c : cases) {
        PackageTail tail;
        tail.header = {.picturesIncluded = true, .midiIncluded = c.midiChosen, .linkButton = c.linkChosen};
        tail.midi = c.midi;
        tail.link = c.link;
        const QString path = HomePath("music.run");
        WritePackage(path, "#!player", tail, {{.picture = Bytes("p")}});
        const QByteArray file = ReadFile(path);
        EXPECT_EQ(IntAt(file, Locate(file).Header(12)), c.midiChosen);
        EXPECT_EQ(IntAt(file, Locate(file).midiLength), static_cast<int>(c.midi.size()));
        const PackageReader reader = Opened(OpenPackage(path));
        EXPECT_EQ(reader.Header().midiIncluded, c.midiShown);
        EXPECT_EQ(reader.Header().linkButton, c.linkShown);
        EXPECT_EQ(reader.Link(), c.link);
        EXPECT_EQ(reader.Midi(), c.midi);
    }
}

TEST(PackageReader, OpensAPackageOfNoPictures)
{
    QByteArray file = "#!player";
    for (const int value : {0, 0, 0, 1, 0, 0, 0, 120, 120, 1000, 0, -1, 0, 0})
        file += Le(value);
    file += Le(0) + Le(0) + Le(8) + "14159265";
    EXPECT_TRUE(Opened(OpenBytes(file)).Entries().empty());
}

TEST(PackageReader, TellsTheBarePlayerFromADamagedPackage)
{
    for (const QByteArray& bare :
         {QByteArray(), QByteArray("1415926"), QByteArray(5000, 'x'), ThreeFieldPackage().chopped(1),
          QByteArray("\x7f"
                     "ELF....14159266")})
        EXPECT_EQ(std::get<PackageFault>(OpenBytes(bare)), PackageFault::NotAPlayer)
            << bare.left(20).toHex().toStdString();
}

TEST(PackageReader, RefusesEveryCutOrDroppedByte)
{
    const QByteArray file = ThreeFieldPackage();
    for (qsizetype size = 0; size < file.size(); ++size)
        EXPECT_TRUE(std::holds_alternative<PackageFault>(OpenBytes(file.left(size)))) << size;
    for (qsizetype at = 0; at < file.size() - 12; ++at) {
        const auto result = OpenBytes(QByteArray(file).remove(at, 1));
        ASSERT_TRUE(std::holds_alternative<PackageFault>(result)) << at;
        EXPECT_EQ(std::get<PackageFault>(result), PackageFault::Damaged) << at;
    }
}

TEST(PackageReader, RefusesAlteredValues)
{
    const QByteArray good = ThreeFieldPackage();
    const Landmarks at = Locate(good);
    const std::int32_t h = IntAt(good, good.size() - 12);
    struct Case {
        const char* what;
        qsizetype offset;
        std::int32_t value;
    };
    const Case cases[] = {
        {"header offset negative", good.size() - 12, -1},
        {"header offset past the file", good.size() - 12, 0x7FFF'FFFF},
        {"header offset one late", good.size() - 12, h + 1},
        {"header offset one early", good.size() - 12, h - 1},
        {"header offset zero", good.size() - 12, 0},
        {"count one more", at.Header(0), 3},
        {"count one less", at.Header(0), 1},
        {"count negative", at.Header(0), -1},
        {"count huge", at.Header(0), 0x7FFF'FFFF},
        {"max width negative", at.Header(4), -5},
        {"thumbnail box unknown", at.Header(7), 90},
        {"thumbnail height differs", at.Header(8), 120},
        {"delay negative", at.Header(9), -1},
        {"field count ten", at.Header(10), 10},
        {"field count negative", at.Header(10), -1},
        {"field count one less", at.Header(10), 2},
        {"field-0 index past the fields", at.Header(11), 3},
        {"field-0 index below -1", at.Header(11), -2},
        {"music length negative", at.midiLength, -1},
        {"music length one more", at.midiLength, 4},
        {"music length huge", at.midiLength, 0x7FFF'FFF0},
        {"link length one more", at.linkLength, 1},
        {"link length negative", at.linkLength, -3},
        {"field name length huge", at.linkLength + 4, 0x7FFF'FFFF},
        {"first record at 0", at.Entry(0, 0), 0},
        {"record behind the header", at.Entry(1, 0), h - 3},
        {"record before the first", at.Entry(1, 0), 7},
        {"thumbnail past the header", at.Entry(0, 1), h - 1},
        {"thumbnail length past the header", at.Entry(0, 2), h},
        {"thumbnail length huge", at.Entry(0, 2), 0x7FFF'FFFF},
        {"thumbnail missing though included", at.Entry(0, 2), 0},
        {"picture length negative", at.Entry(1, 4), -4},
        {"picture at offset 0", at.Entry(1, 3), 0},
        {"sound offset without length", at.Entry(0, 5), 20},
        {"sound length without offset", at.Entry(0, 6), 20},
    };
    for (const Case& c : cases) {
        QByteArray file = good;
        SetIntAt(file, c.offset, c.value);
        const auto result = OpenBytes(file);
        ASSERT_TRUE(std::holds_alternative<PackageFault>(result)) << c.what;
        EXPECT_EQ(std::get<PackageFault>(result), PackageFault::Damaged) << c.what;
    }
}

TEST(PackageReader, RefusesTextsThatOverrunTheirRecord)
{
    QByteArray file = ThreeFieldPackage();
    const Landmarks at = Locate(file);
    const std::int32_t second = IntAt(file, at.Entry(1, 0));
    SetIntAt(file, second, 0x7FFF'FFFF);
    // The first record's last field, behind "Sea", "Waves" and "Sea", now reaches one byte into the header.
    const qsizetype notes = IntAt(file, at.Entry(0, 0)) + (4 + 3) + (4 + 5) + (4 + 3);
    ASSERT_EQ(IntAt(file, notes), 0);
    SetIntAt(file, notes, static_cast<std::int32_t>(at.header - (notes + 4) + 1));
    const PackageReader reader = Opened(OpenBytes(file));
    EXPECT_FALSE(reader.Texts(0));
    EXPECT_FALSE(reader.Texts(1));
    EXPECT_FALSE(reader.Read({.offset = at.header - 2, .length = 4}));
    EXPECT_TRUE(reader.Read(reader.Entries()[1].picture));
}

TEST(PackageReader, RefusesAFileTooLargeForItsOffsets)
{
    const QString path = HomePath("huge.run");
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    const QByteArray package = ThreeFieldPackage();
    const off_t size = off_t{0x8000'0000} + package.size();
    ASSERT_EQ(::pwrite(fd, package.constData(), static_cast<size_t>(package.size()), size - package.size()),
              package.size());
    EXPECT_EQ(std::get<PackageFault>(PackageReader::Open(fd, size)), PackageFault::Damaged);
    ::close(fd);
}

} // namespace
} // namespace tessaly::player::test
