#include "album/plugin_host/plugin_album.h"
#include "platform/base/folders.h"
#include "plugins/netpublish/server_entries.h"
#include "plugins/netpublish/web_wizard.h"
#include "shared/support/art.h"
#include "shared/support/resource_library.h"
#include "tests/album/fixture/open_album.h"
#include "tests/kit/pictures/pictures.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QWizard>

namespace tessaly {
namespace {

using namespace testkit;

constexpr char kExampleFtp[] = "ftp://ftp.velmora.example/YourDirectory/Album";
constexpr char kExampleUser[] = "YourUserName";
constexpr char kExampleHttp[] = "http://www.velmora.example/YourDirectory/Album";

enum Page { Select, Title, Layout, Style, Publish1, Publish2, Finish };

/// Everything that the wizard may change, for comparing whole settings.
auto Answers(const CWebPublishSettings& s)
{
    return std::tuple(s.selectAll, s.title, s.description, s.layout, s.fields, s.style,
                      s.customBackgroundFile, s.customBold, s.customTextColor, s.customLinkColor,
                      s.customVisitedLinkColor, s.addBorders, s.shrinkPictures, s.publishFtp, s.ftpAddress,
                      s.ftpUser, s.ftpPassword, s.httpAddress, s.viewWithBrowser, s.makeShortcut);
}

/// Settings unlike the defaults wherever they can be.
CWebPublishSettings Unusual()
{
    CWebPublishSettings settings;
    settings.selectAll = false;
    settings.title = "Summer & Sea";
    settings.description = "Two weeks\nby the water";
    settings.layout = WebLayout::IndexWithLinks;
    settings.fields = {PIField::Name, PIField::Memo1};
    settings.style = 10;
    settings.customBackgroundFile = "/pictures/tile.png";
    settings.customBold = true;
    settings.customTextColor = qRgb(1, 2, 3);
    settings.customLinkColor = qRgb(4, 5, 6);
    settings.customVisitedLinkColor = qRgb(7, 8, 9);
    settings.addBorders = false;
    settings.shrinkPictures = false;
    settings.ftpAddress = "ftp://files.velmora.example/album";
    settings.ftpUser = "ann";
    settings.httpAddress = "http://www.velmora.example/album";
    settings.viewWithBrowser = false;
    settings.makeShortcut = false;
    return settings;
}

QWizard& AsWizard(QDialog& dialog)
{
    return dynamic_cast<QWizard&>(dialog);
}

void Click(QDialog& wizard, QWizard::WizardButton button)
{
    AsWizard(wizard).button(button)->click();
}

void Click(const QWidget& parent, const char* name)
{
    Child<QAbstractButton>(parent, name).click();
}

int CurrentPage(QDialog& wizard)
{
    return AsWizard(wizard).currentId();
}

void GoTo(QDialog& wizard, Page page)
{
    while (CurrentPage(wizard) < page)
        Click(wizard, QWizard::NextButton);
    ASSERT_EQ(CurrentPage(wizard), page);
}

/// The picture beside the page that is showing; null when there is none.
QImage SidePicture(QDialog& wizard)
{
    return Child<QLabel>(*AsWizard(wizard).currentPage(), "sidePicture").pixmap().toImage();
}

bool Shows(QDialog& wizard, const QString& art)
{
    const QImage expected = ArtImage(art, {}, wizard.devicePixelRatioF());
    return !expected.isNull() &&
           SidePicture(wizard) == expected.convertToFormat(SidePicture(wizard).format());
}

class WebWizard : public OpenAlbum {
protected:
    static void SetUpTestSuite()
    {
        // The drawings live in the module, and come with it.
        static QLibrary module(InstalledFile("plugins/netpublish.so"));
        ASSERT_TRUE(module.load()) << module.errorString().toStdString();
    }

    void SetUp() override
    {
        SetModuleStrings(ModuleStringTable());
        LoadWith("abc");
    }

    /// Runs the wizard on the settings, answered by `answer`.
    bool Run(CWebPublishSettings& settings, const std::function<void(QDialog&)>& answer)
    {
        ExpectDialog(answer);
        return RunWebWizard(settings, m_host, nullptr);
    }

    CPlugInAlbum m_host{m_doc, nullptr};
};

TEST_F(WebWizard, SkipsTheServerPageBothWaysWhenNothingIsSent)
{
    CWebPublishSettings settings;
    EXPECT_TRUE(Run(settings, [](QDialog& wizard) {
        GoTo(wizard, Publish1);
        Click(wizard, "publishFtp");
        Click(wizard, QWizard::NextButton);
        EXPECT_EQ(CurrentPage(wizard), Finish);
        Click(wizard, QWizard::BackButton);
        EXPECT_EQ(CurrentPage(wizard), Publish1);

        Click(wizard, "publishFtp");
        Click(wizard, QWizard::NextButton);
        EXPECT_EQ(CurrentPage(wizard), Publish2);
        Click(wizard, QWizard::NextButton);
        EXPECT_EQ(CurrentPage(wizard), Finish);
        Click(wizard, QWizard::BackButton);
        EXPECT_EQ(CurrentPage(wizard), Publish2);
        Click(wizard, QWizard::BackButton);
        Click(wizard, "publishFtp");
        Click(wizard, QWizard::FinishButton);
    }));
    EXPECT_FALSE(settings.publishFtp);
}

TEST_F(WebWizard, ShowsEachLayoutAndHidesFramingOfSmallPicturesWhileKeepingIt)
{
    CWebPublishSettings settings;
    EXPECT_TRUE(Run(settings, [](QDialog& wizard) {
        GoTo(wizard, Layout);
        EXPECT_TRUE(Shows(wizard, "netpublish/layout-one"));
        const struct {
            const char* button;
            const char* picture;
            bool fields;
        } layouts[] = {{"manyPictures", "netpublish/layout-many", false},
                       {"indexPages", "netpublish/layout-index", true},
                       {"onePicture", "netpublish/layout-one", true}};
        for (const auto& layout : layouts) {
            Click(wizard, layout.button);
            EXPECT_TRUE(Shows(wizard, layout.picture)) << layout.button;
            EXPECT_EQ(Child<QWidget>(wizard, "chooseFields").isEnabled(), layout.fields) << layout.button;
        }

        Click(wizard, QWizard::NextButton);
        Click(wizard, "addBorders");
        Click(wizard, QWizard::BackButton);
        Click(wizard, "manyPictures");
        Click(wizard, QWizard::NextButton);
        EXPECT_TRUE(Child<QWidget>(wizard, "addBorders").isHidden());
        EXPECT_TRUE(Child<QWidget>(wizard, "shrinkPictures").isHidden());
        Click(wizard, QWizard::FinishButton);
    }));
    EXPECT_EQ(settings.layout, WebLayout::ManySmallPictures);
    EXPECT_FALSE(settings.addBorders);
    EXPECT_TRUE(settings.shrinkPictures);
}

TEST_F(WebWizard, GivesTheHostsChooserRoomForEveryLoadedField)
{
    for (const int loaded : {1, CWebPublishSettings::kMaxFields}) {
        CWebPublishSettings settings;
        settings.fields.assign(loaded, PIField::Description);
        const auto before = settings.fields;
        EXPECT_FALSE(Run(settings, [](QDialog& wizard) {
            GoTo(wizard, Layout);
            ExpectDialog([](QDialog& chooser) { chooser.reject(); });
            Click(wizard, "chooseFields");
            Click(wizard, QWizard::CancelButton);
        }));
        EXPECT_EQ(settings.fields, before);
        EXPECT_EQ(TakeMessages(), "");
    }
}

TEST_F(WebWizard, TakesACustomBackgroundWithItsColours)
{
    const QString tile = WritePhoto(HomePath("tile.png"));
    CWebPublishSettings settings;
    EXPECT_TRUE(Run(settings, [&](QDialog& wizard) {
        GoTo(wizard, Style);
        EXPECT_TRUE(Shows(wizard, "netpublish/preview-paper"));
        auto& style = Child<QComboBox>(wizard, "style");
        EXPECT_EQ(style.count(), 12);
        EXPECT_EQ(style.itemText(9), "White brick wall");
        style.setCurrentIndex(11);
        EXPECT_TRUE(Shows(wizard, "netpublish/preview-stars"));

        ExpectDialog([&](QDialog& dialog) {
            Child<QLineEdit>(dialog, "file").setText(tile);
            Click(dialog, "bold");
            ExpectDialog([](QDialog& colors) {
                dynamic_cast<QColorDialog&>(colors).setCurrentColor(QColor(0x12, 0x34, 0x56));
                colors.accept();
            });
            Click(dialog, "linkColor");
            Press(dialog);
        });
        Click(wizard, "customBackground");
        EXPECT_EQ(style.currentText(), "(custom background)");
        EXPECT_TRUE(SidePicture(wizard).isNull());
        Click(wizard, QWizard::FinishButton);
    }));
    EXPECT_EQ(settings.style, kCustomStyle);
    EXPECT_EQ(settings.customBackgroundFile, tile);
    EXPECT_TRUE(settings.customBold);
    EXPECT_EQ(settings.customLinkColor, qRgb(0x12, 0x34, 0x56));
    EXPECT_EQ(settings.customTextColor, CWebPublishSettings().customTextColor);
}

TEST_F(WebWizard, KeepsTheCustomBackgroundOpenUntilItsFileIsAPicture)
{
    const QString text = WriteFile(HomePath("notes.png"), "not a picture");
    CWebPublishSettings settings = Unusual();
    const auto before = Answers(settings);
    EXPECT_FALSE(Run(settings, [&](QDialog& wizard) {
        GoTo(wizard, Style);
        ExpectDialog([&](QDialog& dialog) {
            for (const QString& file : {text, HomePath("missing.png")}) {
                Child<QLineEdit>(dialog, "file").setText(file);
                ExpectMessageBox(
                    QString("\"%1\" is not a valid image file. Please select a valid image to use as "
                            "a background, or leave this field blank if no background is desired.")
                        .arg(file));
                Press(dialog);
                EXPECT_TRUE(dialog.isVisible());
            }
            Child<QLineEdit>(dialog, "file").clear();
            Press(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        Click(wizard, "customBackground");
        EXPECT_EQ(Child<QComboBox>(wizard, "style").currentIndex(), 0);
        Click(wizard, QWizard::CancelButton);
    }));
    EXPECT_EQ(Answers(settings), before);
}

TEST_F(WebWizard, ProposesExamplesForAServerNotYetKnown)
{
    const struct {
        QString ftp, user, http;
        ServerEntries shown;
    } cases[] = {
        {"", "", "", {kExampleFtp, kExampleUser, kExampleHttp}},
        {"ftp://files.velmora.example/a", "", "", {"ftp://files.velmora.example/a", "", kExampleHttp}},
        {"", "ann", "http://www.velmora.example/a", {kExampleFtp, "ann", "http://www.velmora.example/a"}},
    };
    for (const auto& known : cases) {
        CWebPublishSettings settings;
        settings.ftpAddress = known.ftp;
        settings.ftpUser = known.user;
        settings.httpAddress = known.http;
        const ServerEntries shown = ProposeServerEntries(settings);
        EXPECT_EQ(shown.ftpAddress, known.shown.ftpAddress);
        EXPECT_EQ(shown.ftpUser, known.shown.ftpUser);
        EXPECT_EQ(shown.httpAddress, known.shown.httpAddress);
    }

    CWebPublishSettings settings;
    EXPECT_TRUE(Run(settings, [](QDialog& wizard) {
        GoTo(wizard, Publish2);
        EXPECT_EQ(Child<QLineEdit>(wizard, "ftpAddress").text(), kExampleFtp);
        EXPECT_EQ(Child<QLineEdit>(wizard, "ftpUser").text(), kExampleUser);
        EXPECT_EQ(Child<QLineEdit>(wizard, "httpAddress").text(), kExampleHttp);
        auto& password = Child<QLineEdit>(wizard, "ftpPassword");
        EXPECT_EQ(password.echoMode(), QLineEdit::Password);
        password.setText("secret");
        Click(wizard, QWizard::FinishButton);
    }));
    EXPECT_EQ(settings.ftpAddress, kExampleFtp);
    EXPECT_EQ(settings.ftpUser, kExampleUser);
    EXPECT_EQ(settings.ftpPassword, "secret");
    EXPECT_EQ(settings.httpAddress, kExampleHttp);
}

TEST_F(WebWizard, FinishesFromTheFirstPageWithEverythingAsLoaded)
{
    m_doc.Present(Ids("ac"));
    CWebPublishSettings settings = Unusual();
    const auto before = Answers(settings);
    EXPECT_TRUE(Run(settings, [](QDialog& wizard) {
        EXPECT_EQ(CurrentPage(wizard), Select);
        EXPECT_EQ(Child<QLabel>(wizard, "selectedCount").text(), "(2 pictures are selected)");
        EXPECT_TRUE(Child<QRadioButton>(wizard, "selectedPictures").isChecked());
        EXPECT_TRUE(Shows(wizard, "netpublish/wizard"));
        Click(wizard, QWizard::FinishButton);
    }));
    EXPECT_EQ(Answers(settings), before);
}

TEST_F(WebWizard, ChangesNothingWhenCancelled)
{
    CWebPublishSettings settings = Unusual();
    const auto before = Answers(settings);
    EXPECT_FALSE(Run(settings, [](QDialog& wizard) {
        Click(wizard, "allPictures");
        Click(wizard, QWizard::NextButton);
        Child<QLineEdit>(wizard, "title").setText("Other");
        GoTo(wizard, Style);
        Child<QComboBox>(wizard, "style").setCurrentIndex(1);
        GoTo(wizard, Publish2);
        Child<QLineEdit>(wizard, "ftpPassword").setText("secret");
        GoTo(wizard, Finish);
        Click(wizard, "makeShortcut");
        Click(wizard, QWizard::CancelButton);
    }));
    EXPECT_EQ(Answers(settings), before);
}

} // namespace
} // namespace tessaly
