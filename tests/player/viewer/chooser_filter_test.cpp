#include "player/viewer/chooser_filter.h"

#include <gtest/gtest.h>

namespace tessaly::viewer {
namespace {

// The chooser lists each filter as its name followed by "(pattern)", and matches names without case.
std::string AsListed(const std::string& chooserFilter)
{
    std::string listed;
    size_t start = 0;
    while (start < chooserFilter.size()) {
        const size_t end = std::min(chooserFilter.find('\n', start), chooserFilter.size());
        const std::string one = chooserFilter.substr(start, end - start);
        const size_t tab = one.find('\t');
        listed += (listed.empty() ? "" : " / ") + one.substr(0, tab) + '(' + one.substr(tab + 1) + ')';
        start = end + 1;
    }
    return listed;
}

TEST(ChooserFilter, ListsEachDescriptionAsTheTableWritesIt)
{
    const struct {
        const char* table;
        const char* listed;
    } cases[] = {
        {"JPG File (*.JPG)|*.jpg||", "JPG File (*.JPG)"},
        {"PostScript (*.ps)|*.ps||", "PostScript (*.ps)"},
        {"Pictures (*.png)|*.jpg|Any|*.*||", "Pictures (*.png)(*.jpg) / Any(*.*)"}, // another pattern is kept
        {"", ""},
    };
    for (const auto& [table, listed] : cases) {
        SCOPED_TRACE(table);
        EXPECT_EQ(AsListed(ChooserFilter(table)), listed);
    }
}

} // namespace
} // namespace tessaly::viewer
