// A site's robots.txt on any bytes, as the crawler gets it: the rules are read once for the site and then
// decide each page that is asked for.

#include "plugins/sitetrawl/robots_exclusion.h"

#include <cstdlib>

namespace tessaly {
namespace {

constexpr const char* kPages[] = {"http://example.org/", "http://example.org/pics/a.jpg?size=2",
                                  "http://example.org/cgi-bin/x", "http://example.org/%7Eme/Index.HTML"};

void TryRobotsFile(QByteArrayView bytes)
{
    const QByteArray content = bytes.toByteArray();
    int asked = 0;
    const RobotsFetch fetch = [&](const QString&, const QString&) {
        ++asked;
        return RobotsAnswer{.outcome = RobotsAnswer::Outcome::Content, .content = content};
    };
    RobotsExclusion robots("tessaly");
    for (const char* page : kPages)
        robots.IsAllowed(page, fetch);
    if (asked != 1)
        std::abort();

    // Comments and line breaks never reach a rule.
    for (const QString agent : {"tessaly", ""}) {
        for (const RobotsRule& rule : ParseRobotsFile(bytes, agent).value_or(RobotsRules{})) {
            if (rule.path.contains('#') || rule.path.contains('\n') || rule.path.contains('\r'))
                std::abort();
        }
    }
}

} // namespace
} // namespace tessaly

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tessaly::TryRobotsFile(QByteArrayView(data, static_cast<qsizetype>(size)));
    return 0;
}
