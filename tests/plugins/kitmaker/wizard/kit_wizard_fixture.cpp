#include "tests/plugins/kitmaker/wizard/kit_wizard_fixture.h"

#include "platform/base/folders.h"
#include "plugins/kitmaker/kit_wizard.h"
#include "resources/string_table.h"
#include "shared/support/art.h"
#include "shared/support/profile.h"
#include "shared/support/resource_library.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLibrary>

namespace tessaly::testkit {

KitSettings Unusual()
{
    KitSettings settings;
    settings.useSelectedPictures = true;
    settings.includePictures = false;
    settings.includeSounds = true;
    settings.includeMidi = true;
    settings.midiPath = "/music/tune.mid";
    settings.pictureSize = PictureSize::Custom;
    settings.restrictPictureSizes = false;
    settings.customWidth = 640;
    settings.customHeight = 480;
    settings.compression = Compression::SmallestSize;
    settings.thumbnailSize = ThumbnailSize::Small;
    settings.includeDataFields = true;
    settings.fields = {PIField::Description, PIField::Memo1};
    settings.showNamesInTitleBar = false;
    settings.delayMs = 2500;
    settings.addInternetLink = true;
    settings.internetLink = "https://www.velmora.example/trip";
    settings.limitPlayerSize = true;
    settings.limitedPlayerSizeKB = 5000;
    settings.basePlayerKB = 300;
    return settings;
}

void Click(QWizard& wizard, QWizard::WizardButton button)
{
    wizard.button(button)->click();
}

void Click(const QWidget& parent, const char* button)
{
    Child<QAbstractButton>(parent, button).click();
}

void GoTo(QWizard& wizard, KitPage page)
{
    for (int step = 0; step < Link && wizard.currentId() < page; ++step)
        Click(wizard, QWizard::NextButton);
    ASSERT_EQ(wizard.currentId(), page);
}

bool Shows(QWizard& wizard, const QString& art)
{
    const QImage shown = Child<QLabel>(*wizard.currentPage(), "sidePicture").pixmap().toImage();
    const QImage expected = ArtImage(art, {}, wizard.devicePixelRatioF());
    return !expected.isNull() && shown == expected.convertToFormat(shown.format());
}

void KitWizard::SetUpTestSuite()
{
    // The drawings live in the module, and come with it.
    static QLibrary module(InstalledFile("plugins/kitmaker.so"));
    ASSERT_TRUE(module.load()) << module.errorString().toStdString();
}

void KitWizard::SetUp()
{
    SetModuleStrings(ModuleStringTable());
    SetAppRegistryNames("Portable Player");
    LoadWith("abc");
}

bool KitWizard::Run(KitSettings& settings, const std::function<void(QWizard&)>& answer)
{
    ExpectDialog([answer](QDialog& dialog) { answer(dynamic_cast<QWizard&>(dialog)); });
    return RunKitWizard(settings, m_host);
}

} // namespace tessaly::testkit
