#pragma once

#include "shared/plugin_api/plugins.h"

namespace tessaly {

/// Both keep the user's choices in the profile, and answer E_ABORT for Cancel.
Answer<PIConfiguration> RunFindWizard(const PITargetOffer& offer, QWidget* owner);
/// E_FAIL, with its message queued, when no card is plugged in.
Answer<PIConfiguration> RunCardDialog(const PITargetOffer& offer, QWidget* owner);

/// What becomes of stored pictures whose files are gone; nothing to keep them.
std::optional<IPlugInAlbum::Removal> AskAboutDeletedFiles(bool offerDeletedAlbum);

} // namespace tessaly
