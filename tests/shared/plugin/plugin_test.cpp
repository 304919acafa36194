#include "platform/base/folders.h"
#include "platform/modules/classes.h"
#include "platform/modules/error_info.h"
#include "resources/menus/album.h"
#include "shared/plugin/pi_picture.h"
#include "shared/plugin/plugin_menus.h"
#include "shared/plugin/run_plugin.h"
#include "shared/support/machine_settings.h"
#include "shared/support/shared_settings.h"
#include "tests/kit/desktop.h"
#include "tests/kit/kit.h"
#include "tests/kit/pictures/pictures.h"

#include <QUrl>

namespace tessaly {
namespace {

using namespace testkit;
using imaging::Format;
namespace menu = menus::album;

PIPicturePtr JpegOf(QSize size)
{
    PIPicturePtr picture = CPIPicture::Create();
    picture->AttachFileData({JpegBytes(PhotoBitmap(size)), Format::Jpeg420});
    return picture;
}

TEST(PIPicture, RefusesWhatItCannotWorkOn)
{
    const PIPicturePtr empty = JpegOf({8, 8});
    EXPECT_EQ(empty->AttachFileData({{}, Format::Jpeg}), S_OK);
    for (const Result result : {empty->GetSize().result, empty->Clone().result, empty->Decompress(),
                                empty->SaveToMemory().result, empty->Rotate(90), empty->CompactForStorage()})
        EXPECT_EQ(result, E_PI_NODOCUMENT);
    EXPECT_EQ(empty->GetFileFormat().result, E_FAIL);
    EXPECT_EQ(empty->SetDIB("no header"), E_FAIL);
    EXPECT_EQ(JpegOf({8, 8})->Crop({}), E_INVALIDARG);

    const QString path = WriteFile(HomePath("notes.jpg"), "text");
    EXPECT_EQ(empty->LoadFile(path), E_FAIL);
    EXPECT_THAT(modules::TakeErrorInfo().value().description.toStdString(),
                testing::HasSubstr(("Error reading image file " + path).toStdString()));
    EXPECT_EQ(TakeMessages(), "");
}

TEST(PIPicture, HandsOutFilesByteForByteAndPixelsAsBmp)
{
    const QByteArray jpeg = JpegBytes(PhotoBitmap({40, 20}));
    const PIPicturePtr picture = JpegOf({40, 20});
    EXPECT_EQ(picture->ConvertToFormat(picture->GetFileFormat().value), S_FALSE);
    EXPECT_EQ(picture->SaveToMemory().value.bytes, jpeg);

    EXPECT_EQ(picture->Decompress(), S_OK);
    EXPECT_EQ(picture->Decompress(), S_FALSE);
    const auto bmp = picture->SaveToMemory(IPIPicture::Block::GiveUp).value;
    EXPECT_EQ(bmp.format, Format::Bmp);
    EXPECT_TRUE(PixelsMatch(QImage::fromData(bmp.bytes, "BMP"), QImage::fromData(jpeg), 2));
    EXPECT_EQ(picture->GetSize().result, E_PI_NODOCUMENT);

    for (const char* name : {"linked.png", "linked.bmp"}) {
        CPicture link;
        link.SetLinkedFile({.path = WritePhoto(HomePath(name))});
        EXPECT_EQ(CPIPicture::Create(link)->SaveToMemory().value.bytes, ReadFile(HomePath(name)));
    }
}

TEST(PIPicture, EncodesWithTheUsersCompressionUnlessToldOtherwise)
{
    constexpr int kUsersFactor = 60;
    SetJPEGQGeneral(kUsersFactor);
    const auto converted = [](int quality) {
        const PIPicturePtr picture = CPIPicture::Create(CPicture(PhotoBitmap({64, 48})));
        EXPECT_EQ(picture->ConvertToFormat(Format::Jpeg, quality), S_OK);
        return picture->SaveToMemory().value.bytes;
    };
    EXPECT_EQ(converted(0), converted(kUsersFactor));
    EXPECT_LT(converted(0).size(), converted(imaging::kBestFactor).size());
}

TEST(PIPicture, ResizesToFitOrExactly)
{
    using enum IPIPicture::Fit;
    const struct {
        QSize box;
        IPIPicture::Fit fit;
        QSize expected;
    } cases[] = {
        {{100, 100}, Inside, {100, 50}}, {{100, 100}, Exact, {100, 100}}, {{800, 800}, Inside, {800, 400}}};
    for (const auto& [box, fit, expected] : cases) {
        const PIPicturePtr picture = JpegOf({400, 200});
        const PIPicturePtr clone = picture->Clone().value;
        EXPECT_EQ(picture->ResizeToFit(box, IPIPicture::Resampling::Smooth, fit), S_OK);
        EXPECT_EQ(picture->GetSize().value, expected);
        EXPECT_EQ(clone->GetSize().value, QSize(400, 200));
    }
}

TEST(PIPicture, KeepsItsTransparentColorInAPngFile)
{
    const PIPicturePtr picture = CPIPicture::Create(CPicture(SolidBitmap({4, 4}, Qt::red)));
    EXPECT_EQ(picture->GetTransparentColor().value, std::nullopt);
    ASSERT_EQ(picture->SetTransparentColor(qRgb(255, 0, 0)), S_OK);
    ASSERT_EQ(picture->SaveFile(HomePath("red.png"), Format::Png), S_OK);
    EXPECT_EQ(QImage(HomePath("red.png")).pixelColor(0, 0).alpha(), 0);
}

class PlugInMenus : public testing::Test {
protected:
    PlugInMenus() { MachineSettings().RemoveSection("PlugIns"); }

    /// Answers the section of the new class.
    QString List(const QString& text)
    {
        const QString classId = modules::ClassIdText(PlugInInterfaceId(++m_listed));
        MachineSettings().WriteString("PlugIns/Album", classId, text);
        return "PlugIns/Album/" + classId;
    }

    static QString Texts(const QMenu& shown)
    {
        QStringList texts;
        for (const QAction* action : shown.actions()) {
            if (action->isVisible() && !action->isSeparator())
                texts << action->text() + (action->menu() ? '(' + Texts(*action->menu()) + ')' : "");
        }
        return texts.join('|');
    }

    static std::string AlbumMenuTexts()
    {
        QWidget window;
        CommandSet commands(window);
        InsertPlugInMenuItems(commands, {menu::AlbumMenu, menu::AlbumPlugIns, menu::AlbumPlugInsSubmenu},
                              PlugInCategory::Album, [](const CPlugInEntry&) { return Binding{}; });
        emit commands.Menu(menu::AlbumMenu)->aboutToShow();
        return Texts(*commands.Menu(menu::AlbumMenu)).toStdString();
    }

    uint m_listed = 0;
};

TEST_F(PlugInMenus, SixStandInTheMenuSortedAndSevenInASubmenu)
{
    for (const char* text : {"&Zeta", "alpha", "B&eta", "beta", "Bet", "Gamma"})
        List(text);
    EXPECT_THAT(AlbumMenuTexts(), testing::HasSubstr("|alpha|Bet|B&eta|beta|Gamma|&Zeta|Proper&ties...|"));
    List("Eta");
    EXPECT_THAT(AlbumMenuTexts(),
                testing::HasSubstr("|Proper&ties...|Plug-ins(alpha|Bet|B&eta|beta|Eta|Gamma|&Zeta)|"));
}

TEST_F(PlugInMenus, NeedsPicturesUnlessZeroMissingOrTooLong)
{
    for (const char* flag : {"0", "1", "abc", "abcd"})
        MachineSettings().WriteString(List(flag), kNeedsPicturesValue, flag);
    List("none");
    QStringList needing;
    for (const CPlugInEntry& entry : ReadPlugInList(PlugInCategory::Album)) {
        if (entry.needsPictures)
            needing << entry.text;
    }
    EXPECT_EQ(needing, QStringList({"1", "abc"}));
}

TEST(HelpEntries, OfTwoProgramsMergeAndOpenTheirFiles)
{
    const QString path = WriteFile(HomePath("more/help.html"), "<p>");
    MachineSettings().WriteString("Help/One", QUrl::toPercentEncoding(path), "&Second");
    MachineSettings().WriteString("Help/Two", "gone.html", "First");
    const PlugInList list = ReadHelpList({"One", "Two"});
    ASSERT_EQ(list.size(), 2u);

    EXPECT_FALSE(RunHelpEntry(list[0]));
    EXPECT_EQ(TakeMessages(), "Failed to launch help.");
    const FakeDesktopProgram browser("xdg-open");
    EXPECT_TRUE(RunHelpEntry(list[1]));
    EXPECT_TRUE(browser.TakeArguments().value(0).endsWith("more/help.html"));
}

TEST(RunPlugIn, SurvivesMissingAndBrokenFiles)
{
    const auto run = [](const QString& classId) {
        return RunPlugIn<IAlbumPlugIn>(classId, [](IAlbumPlugIn&) { return S_OK; });
    };
    const QUuid classId = PlugInInterfaceId(1);
    EXPECT_EQ(run("no class id"), CO_E_CLASSSTRING);
    EXPECT_EQ(run(modules::ClassIdText(classId)), REGDB_E_CLASSNOTREG);

    const QString library = InstalledFile("libuitexts.so");
    const std::pair<QString, Result> files[] = {
        {HomePath("gone.so"), CO_E_DLLNOTFOUND},
        {WriteFile(HomePath("text.so"), "not a library"), CO_E_DLLNOTFOUND},
        {WriteFile(HomePath("cut.so"), ReadFile(library).left(5000)), CO_E_DLLNOTFOUND},
        {library, CO_E_ERRORINDLL},
    };
    for (const auto& [path, expected] : files) {
        modules::RegisterClass(MachineSettings(), classId, "Broken", path);
        EXPECT_EQ(run(modules::ClassIdText(classId)), expected) << qPrintable(path);
    }
}

} // namespace
} // namespace tessaly
