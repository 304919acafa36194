#include "album/plugin_host/run_sites.h"
#include "shared/support/profile.h"
#include "tests/plugins/kitmaker/wizard/kit_wizard_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStandardPaths>

namespace tessaly {
namespace {

using namespace testkit;

const QString kPlayerKit = "{41C6B321-E30F-11D0-9475-00A02416ECC4}";
constexpr qint64 kPlayerBytes = 300 * 1024;

using KitProfile = KitWizard;

/// Where the profile lies, worked out apart from the code that writes it.
QString ProfilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Velmora/Tessaly Studio Portable Player.ini";
}

/// The lines "name=value" of one section of the file as it stands.
QStringList SectionLines(const QString& section)
{
    QStringList lines;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(ReadFile(ProfilePath())).split('\n')) {
        if (line.startsWith('['))
            inside = line.trimmed() == '[' + section + ']';
        else if (inside && !line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

TEST_F(KitProfile, KeepsEveryChoiceUnderItsStoredName)
{
    Unusual().Save();
    const QStringList settings = SectionLines("Settings");
    for (const char* line :
         {"UseSelectedPictures=1", "IncludePics=0", "IncludeThumbs=1", "RestrictPicSizes=0", "RadioPicSize=3",
          "CustomSizeX=640", "RadioCompression=3", "RadioThumbSize=2", "ShowNamesInTitlebar=0",
          "DelayMS=2500", "LimitedPlayerSizeKB=5000", "PathMIDI=/music/tune.mid"})
        EXPECT_TRUE(settings.contains(line)) << line;
    const QStringList fields = SectionLines("DataFields");
    for (const char* line : {"NumFields=2", "Field0=4", "Field1=8"})
        EXPECT_TRUE(fields.contains(line)) << line;

    const KitSettings loaded = KitSettings::Load(kPlayerBytes);
    EXPECT_EQ(Answers(loaded), Answers(Unusual()));
    EXPECT_EQ(loaded.basePlayerKB, 300);
}

TEST_F(KitProfile, ReadsAStoredNumberThatTheWizardWouldRefuseAsTheDefault)
{
    const SettingsFile profile = ProfileOf("Portable Player");
    const struct {
        const char* name;
        int stored;
        int KitSettings::*member;
        int expected;
    } cases[] = {{"CustomSizeX", 119, &KitSettings::customWidth, 400},
                 {"CustomSizeY", 10000, &KitSettings::customHeight, 10000},
                 {"DelayMS", -1, &KitSettings::delayMs, 3000},
                 {"DelayMS", 3600000, &KitSettings::delayMs, 3600000},
                 {"LimitedPlayerSizeKB", 299, &KitSettings::limitedPlayerSizeKB, 1000},
                 {"LimitedPlayerSizeKB", 300, &KitSettings::limitedPlayerSizeKB, 300}};
    for (const auto& stored : cases) {
        profile.WriteInt("Settings", stored.name, stored.stored);
        EXPECT_EQ(KitSettings::Load(kPlayerBytes).*stored.member, stored.expected) << stored.name;
    }
    // A player beyond the default limit moves the default with it.
    profile.WriteInt("Settings", "LimitedPlayerSizeKB", 1000);
    EXPECT_EQ(KitSettings::Load(1500 * 1024 + 1).limitedPlayerSizeKB, 2501);
}

TEST_F(KitProfile, StaysUntouchedWhenTheWizardIsCancelled)
{
    Unusual().Save();
    const QByteArray before = ReadFile(ProfilePath());
    ExpectDialog([](QDialog& dialog) {
        auto& wizard = dynamic_cast<QWizard&>(dialog);
        Click(wizard, "allPictures");
        GoTo(wizard, Show);
        Child<QLineEdit>(wizard, "delay").setText("7");
        Click(wizard, QWizard::NextButton);
        Click(wizard, "addLink");
        Click(wizard, QWizard::CancelButton);
    });
    EXPECT_EQ(RunAlbumPlugIn(m_doc, nullptr, kPlayerKit), S_OK);
    EXPECT_EQ(TakeMessages(), "");
    EXPECT_EQ(ReadFile(ProfilePath()), before);
}

} // namespace
} // namespace tessaly
