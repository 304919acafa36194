#pragma once

#include "shared/plugin_api/plugins.h"

namespace tessaly {

/// Asks for the keywords, the limits and where to put the pictures, starting from the last choices, which
/// it then keeps. E_ABORT for Cancel.
Answer<PIConfiguration> RunNetSeekWizard(const PITargetOffer& offer, QWidget* owner);

} // namespace tessaly
