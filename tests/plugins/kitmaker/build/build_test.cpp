#include "album/plugin_host/plugin_album.h"
#include "player/package/package_reader.h"
#include "plugins/framework/module.h"
#include "plugins/kitmaker/player_build.h"
#include "plugins/kitmaker/player_program.h"
#include "tests/album/fixture/open_album.h"
#include "tests/kit/pictures/pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {
namespace {

using namespace testkit;
using player::PackageReader;

constexpr std::int64_t kKB = 1024;
constexpr QSize kPhoto{800, 600};

/// The stored header as it stands in the file, before the reader corrects anything.
enum HeaderField {
    kCount,
    kShowNames,
    kSoundsPresent,
    kPicturesIncluded,
    kMaxWidth,
    kMaxHeight,
    kThumbnailsIncluded,
    kThumbnailWidth,
    kThumbnailHeight,
    kDelay,
    kFieldCount,
    kFieldZeroIndex,
    kMidiIncluded,
    kLinkButton,
    kHeaderFields
};

std::int32_t IntAt(const QByteArray& file, qsizetype offset)
{
    return qFromLittleEndian<std::int32_t>(file.constData() + offset);
}

std::array<std::int32_t, kHeaderFields> HeaderOf(const QByteArray& file)
{
    const std::int32_t header = IntAt(file, file.size() - 12);
    std::array<std::int32_t, kHeaderFields> fields{};
    for (int field = 0; field < kHeaderFields; ++field)
        fields[field] = IntAt(file, header + 4 * field);
    return fields;
}

QByteArray ToBytes(const std::optional<std::vector<std::byte>>& bytes)
{
    if (!bytes)
        return {};
    return {reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())};
}

QImage DecodeJpeg(const QByteArray& file)
{
    QBuffer buffer;
    buffer.setData(file);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(false); // the stored picture must stand upright by itself
    return reader.read();
}

/// Mean difference of the channels, for pictures of one size.
double Difference(const QImage& a, const QImage& b)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB888);
    const QImage right = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < 3 * left.width(); ++x)
            sum += std::abs(left.constScanLine(y)[x] - right.constScanLine(y)[x]);
    return sum / (3.0 * left.width() * left.height());
}

/// An Exif block that turns the picture a quarter clockwise for display.
QByteArray WithQuarterTurn(const QByteArray& jpeg)
{
    const QByteArray exif = QByteArray("Exif\0\0", 6) +
                            QByteArray::fromHex("49492a0008000000" // little-endian TIFF, first directory at 8
                                                "0100"             // one entry
                                                "120103000100000006000000" // orientation: 6
                                                "00000000");
    QByteArray segment = QByteArray::fromHex("ffe1");
    segment.append(static_cast<char>((exif.size() + 2) >> 8))
        .append(static_cast<char>((exif.size() + 2) & 0xff));
    return QByteArray(jpeg).insert(2, segment + exif);
}

KitSettings Defaults()
{
    KitSettings settings;
    settings.Derive();
    return settings;
}

/// A package opened as the player opens its own program.
struct Opened {
    explicit Opened(const QString& path)
        : fd(::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC)),
          reader(std::get<PackageReader>(PackageReader::Open(fd, ::lseek(fd, 0, SEEK_END))))
    {
    }
    ~Opened() { ::close(fd); }
    Q_DISABLE_COPY_MOVE(Opened)

    QByteArray Part(player::ByteRange range) const { return ToBytes(reader.Read(range)); }
    QSize PictureSize(int index) const { return DecodeJpeg(Part(reader.Entries()[index].picture)).size(); }
    QSize ThumbnailSize(int index) const
    {
        return DecodeJpeg(Part(reader.Entries()[index].thumbnail)).size();
    }

    int fd;
    PackageReader reader;
};

class PlayerBuild : public OpenAlbum {
protected:
    PlayerBuild()
    {
        StartModule();
        QDir().mkpath(HomePath("out"));
    }

    void AddJpeg(const QString& name, QSize size = kPhoto, const CPicInfo& info = {})
    {
        AddBytes(JpegBytes(PhotoBitmap(size, ++m_seed)), name, info);
    }
    void AddBytes(const QByteArray& jpeg, const QString& name, CPicInfo info = {})
    {
        info.name = name;
        m_library.AddPicture(m_albumId, PictureOfBytes(jpeg, PicStorage::Jpeg), info);
    }
    void AddBroken(const QString& name)
    {
        m_library.AddPicture(m_albumId, PictureOfBytes("not a picture", PicStorage::Jpeg), {.name = name});
    }

    std::optional<BuiltPlayer> Build(const KitSettings& settings, QByteArrayView program = PlayerProgram())
    {
        if (!m_doc.IsLoaded())
            Load(m_albumId);
        CPlugInAlbum album(m_doc, nullptr);
        return BuildPlayer(settings, album, program, m_target);
    }

    /// Builds what must come out, and opens it.
    std::unique_ptr<Opened> BuildAndOpen(const KitSettings& settings)
    {
        const auto built = Build(settings);
        EXPECT_TRUE(built) << TakeMessages().toStdString();
        if (!built)
            return nullptr;
        EXPECT_EQ(built->path, m_target);
        return std::make_unique<Opened>(m_target);
    }

    QStringList FolderEntries() const
    {
        return QDir(HomePath("out")).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString m_target = HomePath("out/Pictures.run");
    int m_seed = 0;
};

TEST_F(PlayerBuild, StoresReducedPicturesAndThumbnailsBehindThePlayer)
{
    AddJpeg("Sea");
    AddBroken("Mud"); // left out without a word
    AddJpeg("Sand");
    AddJpeg("Sky");
    const auto built = Build(Defaults());
    ASSERT_TRUE(built) << TakeMessages().toStdString();
    EXPECT_EQ(TakeMessages(), "");

    const QByteArray file = ReadFile(m_target);
    const QByteArrayView program = PlayerProgram();
    EXPECT_TRUE(file.startsWith(program));
    EXPECT_TRUE(file.endsWith("14159265"));
    EXPECT_EQ(QFileInfo(m_target).permissions() & QFile::ExeOwner, QFile::ExeOwner);
    EXPECT_EQ(HeaderOf(file), (std::array<std::int32_t, kHeaderFields>{3, 1, 0, 1, 400, 400, 1, 100, 100,
                                                                       3000, 0, -1, 0, 0}));
    EXPECT_EQ(FolderEntries(), QStringList{"Pictures.run"});

    const Opened package(m_target);
    const auto& entries = package.reader.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].textOffset, program.size());
    std::int64_t pictureBytes = 0;
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(package.reader.Texts(index)->name, (std::array{"Sea", "Sand", "Sky"}[index]));
        EXPECT_EQ(package.PictureSize(index), QSize(400, 300));
        EXPECT_EQ(package.ThumbnailSize(index), QSize(100, 75));
        EXPECT_TRUE(entries[index].sound.empty());
        pictureBytes += entries[index].picture.length + entries[index].thumbnail.length;
    }
    EXPECT_EQ(built->pictureCount, 3);
    EXPECT_EQ(built->playerBytes, program.size());
    EXPECT_EQ(built->totals.pictures, pictureBytes);
    EXPECT_LT(Difference(DecodeJpeg(package.Part(entries[0].picture)),
                         PhotoBitmap(kPhoto, 1).Image().scaled(400, 300, Qt::IgnoreAspectRatio,
                                                               Qt::SmoothTransformation)),
              6);
}

TEST_F(PlayerBuild, ReducesOnlyWhatIsLargerThanItsBox)
{
    struct Case {
        QSize original;
        PictureSize box;
        ThumbnailSize thumbnails;
        QSize picture;
        QSize thumbnail;
    };
    const Case cases[] = {
        {{200, 150}, PictureSize::Medium, ThumbnailSize::Medium, {200, 150}, {100, 75}},
        {{64, 48}, PictureSize::Small, ThumbnailSize::Large, {64, 48}, {64, 48}},
        {{600, 800}, PictureSize::Large, ThumbnailSize::Small, {600, 800}, {60, 80}},
        {{1000, 500}, PictureSize::Small, ThumbnailSize::Large, {250, 125}, {120, 60}},
    };
    for (const Case& test : cases)
        AddJpeg("", test.original);
    for (int index = 0; index < std::ssize(cases); ++index) {
        const Case& test = cases[index];
        SCOPED_TRACE(index);
        KitSettings settings = Defaults();
        settings.pictureSize = test.box;
        settings.thumbnailSize = test.thumbnails;
        settings.Derive();
        const auto package = BuildAndOpen(settings);
        ASSERT_TRUE(package);
        EXPECT_EQ(package->PictureSize(index), test.picture);
        EXPECT_EQ(package->ThumbnailSize(index), test.thumbnail);
    }

    KitSettings original = Defaults();
    original.restrictPictureSizes = false;
    const auto package = BuildAndOpen(original);
    ASSERT_TRUE(package);
    EXPECT_EQ(package->PictureSize(3), QSize(1000, 500));
    EXPECT_EQ(package->reader.Header().maxWidth, 0);
    EXPECT_EQ(package->reader.Header().maxHeight, 0);
}

TEST_F(PlayerBuild, StoresATurnedPhotographUpright)
{
    const QImage photograph = PhotoBitmap({160, 120}, 7).Image();
    AddBytes(WithQuarterTurn(JpegBytes(PhotoBitmap({160, 120}, 7))), "Turned");
    KitSettings settings = Defaults();
    settings.restrictPictureSizes = false;
    const auto package = BuildAndOpen(settings);
    ASSERT_TRUE(package);

    const QImage stored = DecodeJpeg(package->Part(package->reader.Entries()[0].picture));
    ASSERT_EQ(stored.size(), QSize(120, 160));
    EXPECT_LT(Difference(stored, photograph.transformed(QTransform().rotate(90))), 6);
    EXPECT_EQ(package->ThumbnailSize(0), QSize(75, 100));
}

TEST_F(PlayerBuild, LeavesOutWhatWasNotChosen)
{
    AddJpeg("Sea", {400, 300}, {.description = "Waves", .data1 = "North"});
    AddJpeg("Sky", {400, 300}, {.description = "Clouds"});

    KitSettings settings = Defaults();
    settings.includePictures = false;
    settings.showNamesInTitleBar = false;
    settings.includeDataFields = true;
    settings.fields = {PIField::Description, PIField::Name, PIField::Data1};
    settings.delayMs = 0;
    const auto built = Build(settings);
    ASSERT_TRUE(built);
    const auto package = std::make_unique<Opened>(m_target);

    const QByteArray file = ReadFile(m_target);
    const auto header = HeaderOf(file);
    EXPECT_EQ(header[kShowNames], 0);
    EXPECT_EQ(header[kPicturesIncluded], 0);
    // The restriction chosen before stays on record, though no picture is stored.
    EXPECT_EQ(header[kMaxWidth], 400);
    EXPECT_EQ(header[kMaxHeight], 400);
    EXPECT_EQ(header[kDelay], 0);
    EXPECT_EQ(header[kFieldCount], 3);
    EXPECT_EQ(header[kFieldZeroIndex], 1);

    CPlugInAlbum album(m_doc, nullptr);
    EXPECT_EQ(package->reader.FieldNames(),
              (std::vector<std::string>{album.GetFieldName(PIField::Description).value.toStdString(),
                                        album.GetFieldName(PIField::Name).value.toStdString(),
                                        album.GetFieldName(PIField::Data1).value.toStdString()}));
    const std::vector<std::vector<std::string>> fields{{"Waves", "Sea", "North"}, {"Clouds", "Sky", ""}};
    for (int index = 0; index < 2; ++index) {
        const player::DirectoryEntry& entry = package->reader.Entries()[index];
        EXPECT_EQ(IntAt(file, entry.textOffset), 0); // the name's length
        EXPECT_EQ(package->reader.Texts(index)->name, "");
        EXPECT_EQ(package->reader.Texts(index)->fields, fields[index]);
        EXPECT_EQ(entry.picture, player::ByteRange{});
        EXPECT_EQ(package->ThumbnailSize(index), QSize(100, 75));
    }
    EXPECT_EQ(built->totals.pictures,
              package->reader.Entries()[0].thumbnail.length + package->reader.Entries()[1].thumbnail.length);
}

TEST_F(PlayerBuild, TakesOnlyTheSelectionWhenAsked)
{
    LoadWith("abc");
    m_doc.Present(Ids("ac"));
    KitSettings settings = Defaults();
    settings.useSelectedPictures = true;
    const auto package = BuildAndOpen(settings);
    ASSERT_TRUE(package);
    ASSERT_EQ(package->reader.Entries().size(), 2u);
    EXPECT_EQ(package->reader.Texts(0)->name, "a");
    EXPECT_EQ(package->reader.Texts(1)->name, "c");
}

TEST_F(PlayerBuild, RefusesAFieldThatTheAlbumDoesNotHave)
{
    AddJpeg("Sea");
    KitSettings settings = Defaults();
    settings.includeDataFields = true;
    settings.fields = {PIField::Description, PIField{42}};
    EXPECT_FALSE(Build(settings));
    EXPECT_THAT(TakeMessages().toStdString(), testing::HasSubstr("Failed to get field name"));
    EXPECT_EQ(FolderEntries(), QStringList());
}

TEST_F(PlayerBuild, StoresTheSoundsAndMusicThatCanBeRead)
{
    const QByteArray wave = "RIFF....WAVEfmt a sound of its own";
    const QByteArray music = "MThd a tune";
    WriteFile(HomePath("sea.wav"), wave);
    WriteFile(HomePath("tune.mid"), music);
    AddJpeg("Sea", {200, 150}, {.audioFile = HomePath("sea.wav")});
    AddJpeg("Sand", {200, 150}, {.audioFile = HomePath("missing.wav")});
    AddJpeg("Sky", {200, 150});
    // A pipe would be read without end.
    ASSERT_EQ(mkfifo(QFile::encodeName(HomePath("pipe")).constData(), 0600), 0);
    AddJpeg("Sun", {200, 150}, {.audioFile = HomePath("pipe")});

    struct Case {
        bool sounds;
        QString midi;
        QByteArray expectedMusic;
    };
    for (const Case& test : {Case{true, HomePath("tune.mid"), music}, Case{false, HomePath("gone.mid"), {}},
                             Case{true, HomePath("pipe"), {}}}) {
        SCOPED_TRACE(test.midi.toStdString());
        KitSettings settings = Defaults();
        settings.includeSounds = test.sounds;
        settings.includeMidi = true;
        settings.midiPath = test.midi;
        const auto built = Build(settings);
        ASSERT_TRUE(built);
        EXPECT_EQ(TakeMessages(), "");
        const Opened package(m_target);
        const QByteArray file = ReadFile(m_target);
        EXPECT_EQ(HeaderOf(file)[kMidiIncluded], 1);
        EXPECT_EQ(HeaderOf(file)[kSoundsPresent], test.sounds ? 1 : 0);
        EXPECT_EQ(ToBytes(package.reader.Midi()), test.expectedMusic);
        EXPECT_EQ(package.Part(package.reader.Entries()[0].sound), test.sounds ? wave : QByteArray());
        EXPECT_TRUE(package.reader.Entries()[1].sound.empty());
        EXPECT_TRUE(package.reader.Entries()[2].sound.empty());
        EXPECT_TRUE(package.reader.Entries()[3].sound.empty());
        EXPECT_EQ(built->totals.soundCount, test.sounds ? 1 : 0);
    }
}

TEST_F(PlayerBuild, SaysWhyNoPlayerWasMade)
{
    AddBroken("Mud");
    AddBroken("Fog");
    EXPECT_FALSE(Build(Defaults()));
    EXPECT_EQ(TakeMessages(), "There are no valid images to include with the Player.");
    EXPECT_EQ(FolderEntries(), QStringList());

    AddJpeg("Sea");
    m_doc.LoadAlbum(m_albumId);
    KitSettings limited = Defaults();
    limited.limitPlayerSize = true;
    limited.limitedPlayerSizeKB = static_cast<int>((PlayerProgram().size() + kKB - 1) / kKB);
    EXPECT_FALSE(Build(limited));
    EXPECT_EQ(TakeMessages(),
              "Due to the chosen restriction on the Player's size, no images could be included with it.");
    EXPECT_EQ(FolderEntries(), QStringList());
}

TEST_F(PlayerBuild, CountsTheReasonsThatTheBoxHasNoRoomFor)
{
    AddJpeg("Sea");
    for (int gone = 0; gone < 9; ++gone)
        AddJpeg("Gone");
    m_library.Sql("update KV_BLOB set BLOB_TOTAL_SIZE = '99999' "
                  "where BLOB_PERSON_ID in (select PICID from KV_PICINFO where NAME = 'Gone')");
    const auto built = Build(Defaults());
    ASSERT_TRUE(built);
    EXPECT_EQ(built->pictureCount, 1);
    const QStringList shown = TakeMessages().split("\n\n");
    ASSERT_EQ(shown.size(), 9) << shown.join("|").toStdString();
    EXPECT_EQ(shown.last(), "… and 1 more");
}

TEST_F(PlayerBuild, SaysSoWhenThePackageCannotBeStarted)
{
    AddJpeg("Sea");
    m_target = HomePath("gone/Pictures.run");
    EXPECT_FALSE(Build(Defaults()));
    EXPECT_EQ(TakeMessages(), "Could not open temporary file for write.");
}

TEST_F(PlayerBuild, StopsAtTheSizeLimitAndSaysHowManyWereIncluded)
{
    for (int small = 0; small < 3; ++small)
        AddJpeg("Small", {64, 48});
    for (int large = 0; large < 7; ++large)
        AddJpeg("Large", {1600, 1200});
    KitSettings settings = Defaults();
    settings.restrictPictureSizes = false;
    settings.limitPlayerSize = true;
    // Room for the small ones, which take a few KB each, and none of the large ones, which take hundreds.
    settings.limitedPlayerSizeKB = static_cast<int>((PlayerProgram().size() + kKB - 1) / kKB + 100);

    ExpectMessageBox("Due to the chosen restriction on the Player's size, 3 out of 10 images were included "
                     "in the Player.");
    const auto built = Build(settings);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->pictureCount, 3);
    EXPECT_EQ(TakeMessages(), "");
    const Opened package(m_target);
    EXPECT_EQ(package.reader.Entries().size(), 3u);
    // The limit leaves out the header, the empty music and link blocks and the trailer.
    constexpr std::int64_t kTail = 56 + 4 + 4 + 12;
    EXPECT_LE(QFileInfo(m_target).size(), settings.limitedPlayerSizeKB * kKB + kTail);
}

TEST_F(PlayerBuild, CancelLeavesNothingBehind)
{
    for (int picture = 0; picture < 4; ++picture)
        AddJpeg("Sea");
    StopNextProgressDialog();
    EXPECT_FALSE(Build(Defaults()));
    EXPECT_EQ(TakeMessages(), "");
    EXPECT_EQ(FolderEntries(), QStringList());
}

} // namespace
} // namespace tessaly
