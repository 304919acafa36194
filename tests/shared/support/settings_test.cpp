#include "platform/base/atomic_file.h"
#include "platform/base/errors.h"
#include "shared/support/file_names.h"
#include "shared/support/machine_settings.h"
#include "shared/support/profile.h"
#include "shared/support/shared_settings.h"
#include "tests/kit/kit.h"

namespace tessaly {
namespace {

using namespace testkit;

TEST(Settings, SharedValuesAreCreatedOnTheFirstWrite)
{
    SetDBCompress(false);
    SetJPEGQGeneral(40);
    SetJPEGQThumbs(50);
    EXPECT_EQ(ReadFile(HomePath(".config/Velmora/Tessaly.ini")),
              "[General]\nDBDontCompress=1\nJPEGQGeneral=40\nJPEGQThumbs=50\n");
    EXPECT_EQ(std::tuple(GetDBCompress(), GetJPEGQGeneral(), GetJPEGQThumbs()), std::tuple(false, 40, 50));

    WriteFile(HomePath(".config/Velmora/Tessaly.ini"), "DBDontCompress=5\n");
    EXPECT_FALSE(GetDBCompress());
}

TEST(Settings, DamageAndWrongTypesGiveTheDefaults)
{
    for (const char* contents :
         {"", "\xff\xfe[[=\n\x01]", "DBDontCompress=yes\nJPEGQGeneral=1,2\nJPEGQThumbs=99999999999\n"}) {
        WriteFile(HomePath(".config/Velmora/Tessaly.ini"), contents);
        EXPECT_EQ(std::tuple(GetDBCompress(), GetJPEGQGeneral(), GetJPEGQThumbs()), std::tuple(true, 15, 20));
    }
    EXPECT_FALSE(SettingsFile(WriteFile(HomePath("file"), "") + "/below.ini").WriteInt("S", "N", 1));
}

TEST(Settings, AnOverlayWinsHidesAndNeverTouchesTheFileBelow)
{
    const QByteArray installed = "[PlugIns/Album]\n{A}=one\n{B}=two\n[PlugIns/Album/{A}]\nNeeds=1\n";
    const QString base = WriteFile(HomePath("base.ini"), installed);
    const SettingsFile settings = SettingsFile(HomePath("user.ini")).Over(base);

    settings.WriteString("PlugIns/Album", "{A}", "@mine, \"ü\"");
    settings.WriteString("PlugIns/Album", "{C}", "three");
    settings.RemoveValue("PlugIns/Album", "{B}");
    EXPECT_EQ(settings.ValueNames("PlugIns/Album"), QStringList({"{A}", "{C}"}));
    EXPECT_EQ(settings.SectionNames("PlugIns/Album"), QStringList{"{A}"});

    // A copy is read from its bytes, as another program would read the file.
    const SettingsFile copy =
        SettingsFile(WriteFile(HomePath("copy.ini"), ReadFile(settings.Path()))).Over(base);
    EXPECT_EQ(copy.GetString("PlugIns/Album", "{A}"), "@mine, \"ü\"");
    EXPECT_FALSE(copy.FindString("PlugIns/Album", "{B}"));
    EXPECT_EQ(copy.FindInt("PlugIns/Album/{A}", "Needs"), 1);

    settings.RemoveSection("PlugIns/Album");
    EXPECT_EQ(settings.SectionNames("PlugIns"), QStringList());
    EXPECT_EQ(ReadFile(base), installed);
}

TEST(Settings, FontsNeedHeightWeightAndFace)
{
    const ProfileFont font{-16, 700, true, 1, "DejaVu Sans", false, true, 34, qRgb(0x11, 0x22, 0x33)};
    WriteProfileFont("Title", font);
    EXPECT_EQ(GetProfileFont("Title"), font);
    EXPECT_EQ(Profile().FindInt("Title", "FontColor"), 0x332211);
    for (const char* needed : {"FontHeight", "FontWeight", "FontFaceName"}) {
        WriteProfileFont("Title", font);
        Profile().RemoveValue("Title", needed);
        EXPECT_FALSE(GetProfileFont("Title")) << needed;
    }
}

TEST(Settings, EightBytesAreSixteenLowerCaseDigits)
{
    WriteProfileBytes8("Search", "From", {0x01, 0xAB, 0, 0, 0, 0, 0, 0xF0});
    EXPECT_EQ(Profile().GetString("Search", "From"), "01ab0000000000f0");

    const auto read = [](const char* digits) {
        Profile().WriteString("Search", "From", digits);
        return GetProfileBytes8("Search", "From");
    };
    EXPECT_EQ(read("0A0aFf00000000z9"), Bytes8({0, 0x0A, 0x0F, 0, 0, 0, 0, 9}));
    EXPECT_FALSE(read("000000000000000"));
    EXPECT_FALSE(read("00000000000000000"));
}

TEST(Files, TheMediaFolderIsTheFirstThatExists)
{
    MachineSettings().WriteString("Media Libraries", "Location", HomePath("Elsewhere/"));
    for (const QString& folder : {QDir::homePath(), HomePath("Documents/Media Libraries/Tessaly Studio"),
                                  HomePath("Elsewhere/Tessaly Studio")}) {
        QDir().mkpath(folder);
        EXPECT_EQ(GetMediaLibrariesFolder(), folder);
    }
}

TEST(Files, TitlesBecomeNamesThatStayInTheirFolder)
{
    EXPECT_EQ(MakeFileName("  a:b*c  ", '-'), "a-b-c");
    EXPECT_EQ(MakeFileName("? \"%*/:<>?\\|x ?", {}), "x");
    EXPECT_EQ(MakeFileName(" .. ", '-'), "--");
    EXPECT_EQ(MakeFileName(".", '-'), "-");
    EXPECT_EQ(MakeFileName("./.", {}), "");
    EXPECT_EQ(MakeFileName(QString("..") + QChar() + 'x', '-'), "..-x");
    EXPECT_EQ(MakeFileName(QString("😀").repeated(200), '-'), QString("😀").repeated(63));
    // Control characters, which would break or hide the name where it is shown.
    using namespace Qt::StringLiterals;
    EXPECT_EQ(MakeFileName(u"a\tb\nc\x7f\x1b\u0085.jpg\n"_s, '-'), "a-b-c---.jpg-");
    EXPECT_EQ(MakeFileName(u"a\r\nb"_s, {}), "ab");
}

TEST(Files, TemporaryFilesAreNewAndPrivate)
{
    QSet<QString> paths;
    for (int i = 0; i < 20; ++i)
        paths += CreateTempFile("jpeg", "picture").value();
    EXPECT_EQ(paths.size(), 20);
    const QFileInfo file(*paths.begin());
    EXPECT_THAT(file.fileName().toStdString(), testing::MatchesRegex("~pic[0-9a-f]{4}\\.jpe"));
    EXPECT_EQ(file.path(), QDir::tempPath());
    EXPECT_FALSE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_FALSE(CreateTempFile({}, {}, HomePath("missing")));

    QDir::temp().removeRecursively();
    EXPECT_THAT(CreateTempFile().value().toStdString(), testing::StartsWith(HomePath("~lmp").toStdString()));
}

TEST(Files, DiskSpaceIsThatOfTheNearestFolder)
{
    EXPECT_TRUE(HasEnoughDiskSpace(HomePath("not/yet/there"), 1));
    EXPECT_FALSE(HasEnoughDiskSpace(HomePath("not/yet/there"), std::numeric_limits<qint64>::max()));
}

TEST(Files, AtomicWritesKeepPermissionsAndReportFailure)
{
    const QString path = WriteFile(HomePath("photo"), "old");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions permissions = QFile::permissions(path);
    WriteFileAtomically(path, "new");
    EXPECT_EQ(ReadFile(path), "new");
    EXPECT_EQ(QFile::permissions(path), permissions);
    EXPECT_THROW(WriteFileAtomically(HomePath("missing/photo"), "new"), Error);
}

} // namespace
} // namespace tessaly
