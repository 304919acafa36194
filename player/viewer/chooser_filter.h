#pragma once

#include <string>
#include <string_view>

namespace tessaly::viewer {

/// A filter as the string tables hold it, "Description|pattern|...||", in the form the file chooser takes.
/// The chooser shows each pattern in parentheses after its description and matches names without case,
/// so a description that ends in its own pattern, in any case, gives its name and that pattern.
std::string ChooserFilter(std::string_view tableFilter);

} // namespace tessaly::viewer
