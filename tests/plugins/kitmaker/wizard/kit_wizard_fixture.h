#pragma once

#include "album/plugin_host/plugin_album.h"
#include "plugins/kitmaker/kit_settings.h"
#include "tests/album/fixture/open_album.h"

#include <QWizard>

#include <functional>

namespace tessaly::testkit {

enum KitPage { Scope, Content, Size, Quality, Thumbnails, Show, Link };

/// Everything that the wizard and the profile keep, for comparing whole settings.
inline auto Answers(const KitSettings& s)
{
    return std::tuple(s.useSelectedPictures, s.includePictures, s.includeThumbnails, s.includeSounds,
                      s.includeMidi, s.midiPath, s.pictureSize, s.restrictPictureSizes, s.customWidth,
                      s.customHeight, s.compression, s.thumbnailSize, s.includeDataFields, s.fields,
                      s.showNamesInTitleBar, s.delayMs, s.addInternetLink, s.internetLink, s.limitPlayerSize,
                      s.limitedPlayerSizeKB);
}

/// Settings unlike the defaults wherever they can be, for a player of 300 KB.
KitSettings Unusual();

void Click(QWizard& wizard, QWizard::WizardButton button);
void Click(const QWidget& parent, const char* button);
void GoTo(QWizard& wizard, KitPage page);
/// Whether the picture beside the page is that drawing.
bool Shows(QWizard& wizard, const QString& art);

/// The album "Trip" with the pictures a, b and c, and the player kit's wizard on it.
class KitWizard : public OpenAlbum {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    /// Runs the wizard on the settings, answered by `answer`.
    bool Run(KitSettings& settings, const std::function<void(QWizard&)>& answer);

    CPlugInAlbum m_host{m_doc, nullptr};
};

} // namespace tessaly::testkit
