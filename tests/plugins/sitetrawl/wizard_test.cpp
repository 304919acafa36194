#include "album/plugin_host/run_sites.h"
#include "plugins/sitetrawl/site_trawl_parms.h"
#include "shared/plugin/plugin_list.h"
#include "shared/support/machine_settings.h"
#include "shared/support/profile.h"
#include "tests/album/fixture/open_album.h"
#include "tests/kit/pictures/pictures.h"
#include "tests/kit/web/web_servers.h"
#include "tests/plugins/websource_kit/web_source_kit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QWizard>

namespace tessaly {
namespace {

using namespace testkit;
using namespace websource_kit;

const QString kCrawler = "{65120085-FD1A-11D0-9475-00A02416ECC4}";
constexpr int kLimitsPage = 2;
constexpr int kAlbumPage = 3;

/// As a person types it, which checks the box beside it.
void Type(QWizard& wizard, const char* edit, const QString& text)
{
    auto& field = Child<QLineEdit>(wizard, edit);
    field.clear();
    QTest::keyClicks(&field, text);
}

class CrawlerWizard : public OpenAlbum {
protected:
    /// As the library does it.
    Answer<PIConfiguration> Configure(const QString& newName = "Found")
    {
        return ConfigureSource(m_doc, kCrawler,
                               {.allowChoice = true,
                                .albumNames = {"Trip", "Zoo"},
                                .newAlbumName = newName,
                                .toNewAlbum = true});
    }

    static CSiteTrawlParms Parms(const Answer<PIConfiguration>& answer)
    {
        return CSiteTrawlParms::FromMap(answer.value.parameters);
    }

    SettingsFile m_profile = ProfileOf("Web Crawl");
};

TEST_F(CrawlerWizard, LimitsPageShowsTheStoredSizesAndKeepsTheMinimumBelowTheMaximum)
{
    m_profile.WriteString(kSection, "URL", "http://127.0.0.1/");
    m_profile.WriteString(kSection, "PicMaxSizeStr", "    500.00");
    m_profile.WriteString(kSection, "PicMinSizeStr", "-1");
    OnWizard([](QWizard& wizard) {
        Click(wizard, QWizard::NextButton);
        Click(wizard, QWizard::NextButton);
        ASSERT_EQ(wizard.currentId(), kLimitsPage);
        EXPECT_TRUE(Child<QCheckBox>(wizard, "maximumSize").isChecked());
        EXPECT_EQ(Child<QLineEdit>(wizard, "maximumKb").text(), "500");
        EXPECT_FALSE(Child<QCheckBox>(wizard, "minimumSize").isChecked());
        EXPECT_EQ(Child<QLineEdit>(wizard, "minimumKb").text(), "0");
        EXPECT_FALSE(Child<QCheckBox>(wizard, "stopAfterTime").isChecked());
        EXPECT_EQ(Child<QLineEdit>(wizard, "minutes").text(), "10");
        EXPECT_EQ(Child<QLineEdit>(wizard, "pictures").text(), "100");

        Type(wizard, "minimumKb", "200");
        Type(wizard, "maximumKb", "100");
        EXPECT_TRUE(Child<QCheckBox>(wizard, "minimumSize").isChecked());
        ExpectMessageBox("The minimum size must be equal to or less than the maximum size.");
        Click(wizard, QWizard::NextButton);
        EXPECT_EQ(wizard.currentId(), kLimitsPage);
        EXPECT_EQ(Child<QLineEdit>(wizard, "maximumKb").selectedText(), "100");

        Type(wizard, "pictures", "0");
        ExpectMessageBox("Please enter an integer between 1 and 1000000.");
        Click(wizard, QWizard::FinishButton);

        Type(wizard, "pictures", "3");
        Type(wizard, "maximumKb", "200");
        Click(wizard, QWizard::NextButton);
        EXPECT_EQ(wizard.currentId(), kAlbumPage);
        Click(wizard, QWizard::FinishButton);
    });
    const auto answer = Configure();
    ASSERT_EQ(answer.result, S_OK);
    const WebLimits limits = Parms(answer).limits;
    EXPECT_EQ(limits.maxTime, 0);
    EXPECT_EQ(limits.maxImages, 3);
    EXPECT_EQ(limits.minImagesSize, 200 * 1024);
    EXPECT_EQ(limits.maxImagesSize, 200 * 1024);
    EXPECT_EQ(m_profile.GetString(kSection, "PicMaxSizeStr"), "    200.00");
    EXPECT_EQ(m_profile.GetInt(kSection, "XMinutes", -1), 0);
}

TEST_F(CrawlerWizard, FinishOnTheFirstPageTakesTheOtherPagesAsLoaded)
{
    m_profile.WriteInt(kSection, "FollowLinks", 1);
    m_profile.WriteInt(kSection, "SearchInDir", 1);
    m_profile.WriteInt(kSection, "XPics", 3);
    m_profile.WriteInt(kSection, "StoreInDB", 1);
    m_profile.WriteInt(kSection, "StoreThumbs", 0);
    OnWizard([](QWizard& wizard) {
        Child<QLineEdit>(wizard, "url").setText("  ");
        ExpectMessageBox("Please enter the URL of a World Wide Web page to begin searching from.");
        Click(wizard, QWizard::FinishButton);
        ASSERT_EQ(wizard.currentId(), 0);

        Child<QLineEdit>(wizard, "url").setText("http://me:secret@127.0.0.1:8080/photos/ \t");
        ExpectMessageBox("There is already an album named \"Zoo\"");
        Click(wizard, QWizard::FinishButton);
        ASSERT_EQ(wizard.currentId(), kAlbumPage);
        Child<QLineEdit>(wizard, "newName").setText("Found");
        Click(wizard, QWizard::FinishButton);
    });
    const auto answer = Configure("Zoo");
    ASSERT_EQ(answer.result, S_OK);
    EXPECT_TRUE(answer.value.toNewAlbum);
    EXPECT_EQ(answer.value.albumName, "Found");
    EXPECT_EQ(answer.value.description,
              "Results of World Wide Web search starting from http://me@127.0.0.1:8080/photos/");

    const CSiteTrawlParms parms = Parms(answer);
    EXPECT_EQ(parms.url, "http://me:secret@127.0.0.1:8080/photos/");
    EXPECT_TRUE(parms.followLinks && parms.searchOnHost && parms.searchInDir);
    EXPECT_EQ(parms.limits.maxImages, 3);
    EXPECT_EQ(parms.limits.maxTime, 0);
    EXPECT_EQ(parms.limits.maxImagesSize, -1);
    EXPECT_FALSE(parms.storeFileRefs);
    EXPECT_FALSE(parms.storeThumbnails);
    EXPECT_EQ(m_profile.GetString(kSection, "URL"), "http://me@127.0.0.1:8080/photos/");
}

TEST_F(CrawlerWizard, KeepsTheLinkScopeAndCancelChangesNothing)
{
    struct Case {
        const char* button;
        bool followLinks, searchOnHost, searchInDir;
    };
    for (const Case& scope : {Case{"noLinks", false, false, false}, Case{"sameDirectory", true, true, true},
                              Case{"sameServer", true, true, false}, Case{"anywhere", true, false, false}}) {
        SCOPED_TRACE(scope.button);
        OnWizard([&](QWizard& wizard) {
            Child<QLineEdit>(wizard, "url").setText("127.0.0.1");
            Click(wizard, QWizard::NextButton);
            Child<QRadioButton>(wizard, scope.button).click();
            Click(wizard, QWizard::FinishButton);
        });
        const CSiteTrawlParms parms = Parms(Configure());
        EXPECT_EQ(parms.followLinks, scope.followLinks);
        EXPECT_EQ(parms.searchOnHost, scope.searchOnHost);
        EXPECT_EQ(parms.searchInDir, scope.searchInDir);

        const QByteArray saved = ReadFile(m_profile.Path());
        OnWizard([&](QWizard& wizard) {
            EXPECT_TRUE(Child<QRadioButton>(wizard, scope.button).isChecked());
            Child<QRadioButton>(wizard, "anywhere").click();
            wizard.reject();
        });
        EXPECT_EQ(Configure().result, E_ABORT);
        EXPECT_EQ(ReadFile(m_profile.Path()), saved);
    }
}

TEST_F(CrawlerWizard, ConfiguredInTheLibraryCrawlsInTheAlbum)
{
    const PlugInList search = ReadPlugInList(PlugInCategory::Search);
    const auto entry = std::ranges::find(search, kCrawler, &CPlugInEntry::name);
    ASSERT_NE(entry, search.end());
    EXPECT_EQ(entry->text, "&Web Crawler...");
    EXPECT_EQ(MachineSettings().GetString("CLSID/" + kCrawler, "ProgID"), "TSSiteTrawl Studio.PlugIn");

    WebServer server;
    server.Put("/", R"(<html><body><img src="a.jpg"><p><img src="b.jpg"></body></html>)");
    server.Put("/a.jpg", JpegBytes(PhotoBitmap({64, 48}, 1)), "image/jpeg");
    server.Put("/b.jpg", JpegBytes(PhotoBitmap({64, 48}, 2)), "image/jpeg");
    OnWizard([&](QWizard& wizard) {
        Child<QLineEdit>(wizard, "url").setText(server.Url("/"));
        Click(wizard, QWizard::NextButton);
        Child<QRadioButton>(wizard, "noLinks").click();
        Click(wizard, QWizard::FinishButton);
    });
    const auto answer = Configure();
    ASSERT_EQ(answer.result, S_OK);

    Load(m_albumId);
    ExpectDialog([](QDialog& question) { Child<QAbstractButton>(question, "yesToAll").click(); });
    ExpectMessageBox("2 pictures have been added to the album");
    EXPECT_EQ(RunQueuedPlugIn(m_doc, nullptr, kCrawler, answer.value.parameters), S_OK);
    EXPECT_EQ(Order(), "ab");
    const CPicInfo info = m_doc.GetPicInfo(Id('b')).value();
    EXPECT_EQ(info.source, server.Url("/b.jpg"));
    EXPECT_EQ(static_cast<int>(info.sourceType), static_cast<int>(PISourceType::Web));
}

TEST_F(CrawlerWizard, ParametersWithoutAnAddressEndTheCrawlWithTheFailure)
{
    Load(m_albumId);
    ExpectMessageBox("0 pictures have been added to the album\n\nThe address is not valid.");
    EXPECT_TRUE(Failed(RunQueuedPlugIn(m_doc, nullptr, kCrawler, {{"StoreFileRefs", false}})));
    EXPECT_EQ(TakeMessages(), "");
}

} // namespace
} // namespace tessaly
