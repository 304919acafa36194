#pragma once

// The viewers' save choosers: a name chosen for a file that exists is written only when the user agrees to
// replace that file.

#include <functional>
#include <optional>
#include <string>

namespace tessaly::viewer {

struct SaveRequest {
    std::string title;
    /// As the string tables hold it, "Description|pattern|...||".
    std::string filter;
    /// The folder and the name that the chooser opens on.
    std::string suggested;
    /// The path that is written for the one chosen, such as with its ending added.
    std::function<std::string(std::string)> written = [](std::string path) { return path; };
};

/// Until a name is chosen that may be written; No to replacing a file asks again, as Cancel ends.
std::optional<std::string> AskSavePath(const SaveRequest& request);

} // namespace tessaly::viewer
