#pragma once

#include "plugins/netpublish/web_publish_settings.h"

class QWidget;

namespace tessaly {

/// The seven pages on which the user sets up a run. The settings change only when it is finished.
bool RunWebWizard(CWebPublishSettings& settings, IPlugInAlbum& album, QWidget* parent);

} // namespace tessaly
