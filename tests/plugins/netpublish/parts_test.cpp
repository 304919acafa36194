#include "plugins/framework/dib_toolbox.h"
#include "plugins/framework/module.h"
#include "plugins/netpublish/desktop_shortcut.h"
#include "plugins/netpublish/web_publish_settings.h"
#include "shared/support/profile.h"
#include "tests/kit/kit.h"

#include <QDir>

namespace tessaly {
namespace {

using namespace testkit;

class WebSettings : public testing::Test {
protected:
    WebSettings() { StartModule(); }

    SettingsFile m_profile = ProfileOf("Web Album");
};

TEST_F(WebSettings, ReadsStoredValuesOutOfRangeAsTheDefaults)
{
    struct Case {
        int storedStyle;
        int expectedStyle;
    };
    for (const Case& test : {Case{10, 10}, Case{-1, -1}, Case{11, 0}, Case{-2, 0}}) {
        m_profile.WriteInt("Settings", "Style", test.storedStyle);
        CWebPublishSettings settings;
        settings.Load();
        EXPECT_EQ(settings.style, test.expectedStyle) << test.storedStyle;
    }
}

TEST_F(WebSettings, KeepsAtMostNineValidFields)
{
    CWebPublishSettings settings;
    settings.Load();
    EXPECT_EQ(settings.fields, std::vector<PIField>{PIField::Description});

    m_profile.WriteInt("Settings", "NumFields", 12);
    for (int index = 0; index < 12; ++index)
        m_profile.WriteInt("Settings", QString("Field%1").arg(index), index == 1 ? 42 : 8 - index % 9);
    settings.Load();
    EXPECT_EQ(
        settings.fields,
        (std::vector<PIField>{PIField::Memo1, PIField::Data2, PIField::Data1, PIField::Description,
                              PIField::Source, PIField::DateModified, PIField::DateCreated, PIField::Name}));
}

TEST_F(WebSettings, KeepsBorderChoicesForLayoutsThatShowThem)
{
    m_profile.WriteInt("Settings", "Layout", 1);
    m_profile.WriteInt("Settings", "PicBorders", 0);
    m_profile.WriteInt("Settings", "ShrinkPics", 0);
    CWebPublishSettings settings;
    settings.Load();
    EXPECT_TRUE(settings.addBorders && settings.shrinkPictures);
}

TEST_F(WebSettings, StoresColoursAsBlueGreenRedAndNoPassword)
{
    CWebPublishSettings settings;
    settings.customLinkColor = qRgb(0x12, 0x34, 0x56);
    settings.ftpAddress = "ftp://me:secret@ftp.velmora.example/site";
    settings.ftpPassword = "secret";
    settings.httpAddress = "http://me:secret@www.velmora.example/site";
    settings.Save();
    EXPECT_EQ(m_profile.FindInt("Settings", "CustomLinkColor"), 0x563412);
    EXPECT_FALSE(ReadFile(m_profile.Path()).contains("secret"));
    EXPECT_EQ(m_profile.FindString("Settings", "FTPUser"), "");

    CWebPublishSettings loaded;
    loaded.Load();
    EXPECT_EQ(loaded.customLinkColor, qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(loaded.customVisitedLinkColor, qRgb(0x80, 0, 0x80));
    EXPECT_TRUE(loaded.ftpAddress.startsWith("ftp://me@ftp.velmora.example"))
        << loaded.ftpAddress.toStdString();

    settings.publishFtp = false;
    settings.ftpAddress = "ftp://elsewhere.example/";
    settings.Save();
    loaded.Load();
    EXPECT_TRUE(loaded.ftpAddress.startsWith("ftp://me@ftp.velmora.example"));
}

using WebShortcut = WebSettings;

TEST_F(WebShortcut, MakesAFileNameOfTheTitle)
{
    const std::pair<QString, QString> cases[] = {
        {"  My: Trip?  ", "My Trip"},
        {"a\"%*/:<>?\\|b", "ab"},
        {"?*", ""},
        {QString(253, 'x') + "   yyyy", QString(253, 'x')},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(MakeShortcutName(title), name) << title.toStdString();
}

// Here the code lies in the test program, which has no icon beside it.
TEST_F(WebShortcut, WritesALinkThatNoTitleCanAddKeysTo)
{
    QDir().mkpath(HomePath("Desktop"));
    const QString path = CreateDesktopShortcut("?", QUrl("http://www.velmora.example/a b"));
    EXPECT_EQ(path, HomePath("Desktop/Tessaly.desktop"));
    // The title's line ends are left out of the link's name and of its file's.
    EXPECT_EQ(CreateDesktopShortcut("Two\nExec=evil\r", QUrl("file:///tmp/album1.html")),
              HomePath("Desktop/TwoExec=evil.desktop"));

    EXPECT_EQ(ReadFile(HomePath("Desktop/TwoExec=evil.desktop")),
              "[Desktop Entry]\nType=Link\nName=TwoExec=evil\nURL=file:///tmp/album1.html\n");
    EXPECT_TRUE(ReadFile(path).contains("\nURL=http://www.velmora.example/a%20b\n"));
    EXPECT_TRUE(QFileInfo(path).isExecutable());

    QDir(HomePath("Desktop")).removeRecursively();
    EXPECT_EQ(CreateDesktopShortcut("Trip", QUrl("http://www.velmora.example/")), "");
}

TEST_F(WebShortcut, CutsALongTitleAtAWholeCharacterSoThatTheLinkCanBeWritten)
{
    // 255 bytes hold the name, ".desktop", and the ".XXXXXX" of the new file written beside the old.
    QDir().mkpath(HomePath("Desktop"));
    const QString camera = QString::fromUcs4(U"\U0001F4F7");
    const std::pair<QString, QString> cases[] = {
        {QString(256, 'x'), QString(240, 'x')},
        {QString(239, 'x') + "  yyyy", QString(239, 'x')},
        {QString(130, QChar(0xE9)), QString(120, QChar(0xE9))},
        {camera.repeated(61), camera.repeated(60)},
        {"x" + camera.repeated(60), "x" + camera.repeated(59)},
    };
    for (const auto& [title, name] : cases) {
        // The second replaces the first.
        for (const char* address : {"http://www.velmora.example/1", "http://www.velmora.example/2"}) {
            const QString path = CreateDesktopShortcut(title, QUrl(address));
            EXPECT_EQ(path, HomePath("Desktop/" + name + ".desktop")) << title.toStdString();
            EXPECT_TRUE(ReadFile(path).contains("\nName=" + name.toUtf8() + "\nURL=" + address + "\n"));
        }
    }
}

TEST(DibToolbox, SizesTablesAndBitmaps)
{
    const QByteArray eightBit = AllocDib(10, 10, 8);
    EXPECT_EQ(eightBit.size(), 40 + 1024 + 120);
    EXPECT_EQ(DibPaletteSize(eightBit), 1024);

    QByteArray trueColour = AllocDib(3, 2, 24);
    EXPECT_EQ(trueColour.size(), 40 + 2 * 12);
    EXPECT_EQ(DibPaletteSize(trueColour), 0);
    trueColour[32] = 3; // colours used
    EXPECT_EQ(DibPaletteSize(trueColour), 12);

    QByteArray core(12, '\0');
    core[0] = 12;
    core[10] = 4;
    EXPECT_EQ(DibPaletteSize(core), 16 * 3);
    EXPECT_EQ(AllocDib(0, 10, 8), QByteArray());
}

TEST(DibToolbox, WritesTheFirstBytesOfABlock)
{
    const QString path = HomePath("block");
    EXPECT_FALSE(WriteGlobalToFile(path, "abcdef", 3, WriteMode::ReplaceExisting));
    EXPECT_TRUE(WriteGlobalToFile(path, "abcdef", 3, WriteMode::CreateOrReplace));
    EXPECT_TRUE(WriteGlobalToFile(path, "xyz", 2, WriteMode::ReplaceExisting));
    EXPECT_EQ(ReadFile(path), "xy");
    EXPECT_FALSE(WriteGlobalToFile(HomePath("missing/block"), "abc", 3, WriteMode::CreateOrReplace));
}

} // namespace
} // namespace tessaly
