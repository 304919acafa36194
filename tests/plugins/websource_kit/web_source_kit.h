#pragma once

// What the tests of the web crawler and the internet search share.

#include "album/document/album_doc.h"
#include "shared/plugin_api/plugins.h"
#include "tests/kit/web/web_servers.h"

#include <QWizard>

#include <functional>

namespace tessaly::websource_kit {

/// Where both plug-ins keep their settings in their profiles.
inline constexpr char kSection[] = "Settings";

void Click(QWizard& wizard, QWizard::WizardButton button);

/// The next dialog is a wizard, which `answer` fills in.
void OnWizard(const std::function<void(QWizard&)>& answer);

/// As the library asks the picture source `plugIn` for its settings, through the album host of `doc`.
Answer<PIConfiguration> ConfigureSource(CAlbumDoc& doc, const QString& plugIn, const PITargetOffer& offer);

/// The paths of what `server` was asked since the first `seen` requests; `seen` moves past them.
QStringList NewRequestPaths(const testkit::WebServer& server, qsizetype& seen);

} // namespace tessaly::websource_kit
