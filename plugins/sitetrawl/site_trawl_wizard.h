#pragma once

#include "shared/plugin_api/plugins.h"

namespace tessaly {

/// Asks where to start crawling, how far to go and where to put the pictures, starting from the last
/// choices, which it then keeps. E_ABORT for Cancel.
Answer<PIConfiguration> RunSiteTrawlWizard(const PITargetOffer& offer, QWidget* owner);

} // namespace tessaly
