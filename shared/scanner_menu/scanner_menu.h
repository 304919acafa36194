#pragma once

#include "shared/commands/command_set.h"

namespace tessaly {

/// Gives the menu an entry for each scanner. The search starts when the menu first opens and goes on in the
/// background; meanwhile, and when it finds nothing, a disabled entry says so.
void FillScannerMenu(CommandSet& commands, MenuId menu,
                     const std::function<void(const QString& source)>& load,
                     const std::function<bool()>& enabled);

} // namespace tessaly
