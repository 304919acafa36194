#pragma once

// Mail, and the maker's web pages and mailboxes, whose addresses are machine-wide settings. Failures are
// reported.

#include "platform/desktop/desktop.h"

namespace tessaly {

/// Opens the mail in the user's mail program. Its attachments must stay until this program ends.
bool SendMail(const desktop::Mail& mail);

enum class MakerPage { Home = 0, Product = 1, Questions = 2, Support = 3 };
enum class MakerMailbox { Orders = 0, Support = 1 };

bool OpenWebPage(MakerPage page);
bool SendMakerMail(MakerMailbox mailbox);

/// Both find out once.
bool IsUrlHandlerAvailable();
bool IsMapiAvailable();

} // namespace tessaly
