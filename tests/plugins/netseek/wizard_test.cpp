#include "plugins/netseek/net_seek_parms.h"
#include "shared/plugin/plugin_list.h"
#include "shared/support/machine_settings.h"
#include "shared/support/profile.h"
#include "tests/album/fixture/open_album.h"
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

const QString kNetSeek = "{90C7D804-676C-11D1-9276-0020AFE3318F}";
constexpr int kLimitsPage = 1;

class SearchWizard : public OpenAlbum {
protected:
    /// As the library does it.
    Answer<PIConfiguration> Configure(bool allowChoice = true)
    {
        return ConfigureSource(m_doc, kNetSeek,
                               {.allowChoice = allowChoice,
                                .albumNames = {"Trip", "Zoo"},
                                .albumName = "Trip",
                                .newAlbumName = "Red cars",
                                .toNewAlbum = true});
    }

    SettingsFile m_profile = ProfileOf("Web Search");
};

TEST_F(SearchWizard, AsksForKeywordsAndDescribesTheNewAlbumByThem)
{
    m_profile.WriteString(kSection, "PicMaxSizeStr", "    500.00");
    m_profile.WriteInt(kSection, "XMinutes", 5);
    OnWizard([](QWizard& wizard) {
        EXPECT_EQ(wizard.buttonText(QWizard::FinishButton), "&Start Search");
        Child<QLineEdit>(wizard, "keywords").setText(" \t ");
        ExpectMessageBox("Please enter one or more keywords describing the images to search for.");
        Click(wizard, QWizard::NextButton);
        ASSERT_EQ(wizard.currentId(), 0);

        Child<QLineEdit>(wizard, "keywords").setText("red car  ");
        Child<QRadioButton>(wizard, "allKeywords").click();
        Child<QRadioButton>(wizard, "checkUpdates").click();
        Click(wizard, QWizard::NextButton);
        ASSERT_EQ(wizard.currentId(), kLimitsPage);
        EXPECT_TRUE(Child<QCheckBox>(wizard, "maximumSize").isChecked());
        EXPECT_EQ(Child<QLineEdit>(wizard, "maximumKb").text(), "500");
        EXPECT_FALSE(Child<QCheckBox>(wizard, "minimumSize").isChecked());
        EXPECT_EQ(Child<QLineEdit>(wizard, "minimumKb").text(), "0");
        EXPECT_TRUE(Child<QCheckBox>(wizard, "stopAfterTime").isChecked());
        EXPECT_EQ(Child<QLineEdit>(wizard, "minutes").text(), "5");
        Click(wizard, QWizard::FinishButton);
    });
    const auto answer = Configure();
    ASSERT_EQ(answer.result, S_OK);
    EXPECT_TRUE(answer.value.toNewAlbum);
    EXPECT_EQ(answer.value.albumName, "Red cars");
    EXPECT_EQ(answer.value.description, "Results of search for \"red car\" on the Internet");

    const CNetSeekParms parms = CNetSeekParms::FromMap(answer.value.parameters);
    EXPECT_EQ(parms.keywords, "red car");
    EXPECT_TRUE(parms.findAll);
    EXPECT_TRUE(parms.checkUpdates);
    EXPECT_EQ(parms.limits.maxTime, 5);
    EXPECT_EQ(parms.limits.maxImagesSize, 500 * 1024);
    EXPECT_EQ(parms.limits.minImagesSize, -1);
    EXPECT_TRUE(parms.storeFileRefs);

    EXPECT_EQ(m_profile.GetString(kSection, "Keywords"), "red car");
    EXPECT_EQ(m_profile.GetInt(kSection, "FindAll", 0), 1);
    EXPECT_EQ(m_profile.GetString(kSection, "PicMinSizeStr").toDouble(), -1);
    for (const char* engines : {"Server", "Path", "Port"})
        EXPECT_FALSE(m_profile.FindString(kSection, engines)) << engines;
}

TEST_F(SearchWizard, FinishOnTheFirstPageFillsAnAlbumThatCantBeChosen)
{
    m_profile.WriteString(kSection, "Keywords", "boats");
    m_profile.WriteInt(kSection, "StoreInDB", 1);
    OnWizard([](QWizard& wizard) {
        EXPECT_TRUE(Child<QRadioButton>(wizard, "anyKeyword").isChecked());
        Click(wizard, QWizard::FinishButton);
    });
    const auto answer = Configure(false);
    ASSERT_EQ(answer.result, S_OK);
    EXPECT_FALSE(answer.value.toNewAlbum);
    EXPECT_EQ(answer.value.albumName, "Trip");
    EXPECT_TRUE(answer.value.description.isEmpty());

    const CNetSeekParms parms = CNetSeekParms::FromMap(answer.value.parameters);
    EXPECT_EQ(parms.keywords, "boats");
    EXPECT_FALSE(parms.findAll);
    EXPECT_FALSE(parms.storeFileRefs);
    EXPECT_EQ(parms.limits.maxTime, 0);
    EXPECT_EQ(parms.limits.maxImages, 0);
}

TEST(SearchRegistration, ListsTheCommandAmongTheSearches)
{
    const PlugInList search = ReadPlugInList(PlugInCategory::Search);
    const auto entry = std::ranges::find(search, kNetSeek, &CPlugInEntry::name);
    ASSERT_NE(entry, search.end());
    EXPECT_EQ(entry->text, "Search on the &Internet...");
    EXPECT_EQ(MachineSettings().GetString("CLSID/" + kNetSeek, "ProgID"), "TSNetSeek Studio.PlugIn");
}

} // namespace
} // namespace tessaly
