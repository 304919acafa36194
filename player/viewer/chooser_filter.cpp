#include "player/viewer/chooser_filter.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace tessaly::viewer {
namespace {

bool SameWithoutCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

std::vector<std::string_view> Parts(std::string_view filter)
{
    while (filter.ends_with('|'))
        filter.remove_suffix(1);
    std::vector<std::string_view> parts;
    for (size_t start = 0; start <= filter.size();) {
        const size_t end = std::min(filter.find('|', start), filter.size());
        parts.push_back(filter.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// "JPG File (*.JPG)" with "*.jpg" becomes "JPG File " with "*.JPG": the chooser writes it back as it was.
std::string OneFilter(std::string_view description, std::string_view pattern)
{
    if (description.ends_with(')')) {
        if (const size_t open = description.rfind('('); open != std::string_view::npos) {
            const std::string_view shown = description.substr(open + 1, description.size() - open - 2);
            if (SameWithoutCase(shown, pattern)) {
                description.remove_suffix(description.size() - open);
                pattern = shown;
            }
        }
    }
    return std::string(description) + '\t' + std::string(pattern);
}

} // namespace

std::string ChooserFilter(std::string_view tableFilter)
{
    const std::vector<std::string_view> parts = Parts(tableFilter);
    std::string filter;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!filter.empty())
            filter += '\n';
        filter += OneFilter(parts[i], parts[i + 1]);
    }
    return filter;
}

} // namespace tessaly::viewer
