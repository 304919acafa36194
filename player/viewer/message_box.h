#pragma once

// The viewers' warnings: the program's caption as the title and a warning sign.

#include <string>

namespace tessaly::viewer {

void Warn(const std::string& text);
void Warn(int textId);

/// For faults the program cannot go on after: the warning, then an exit with a failure status.
[[noreturn]] void WarnAndExit(int textId);
[[noreturn]] void WarnAndExit(const std::string& text);

} // namespace tessaly::viewer
