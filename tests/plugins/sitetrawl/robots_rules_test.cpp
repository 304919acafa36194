#include "plugins/sitetrawl/robots_exclusion.h"

#include "tests/kit/kit.h"

namespace tessaly {
namespace {

struct RobotsCase {
    const char* name;
    const char* file;
    std::vector<std::pair<const char*, bool>> paths;
};

class RobotsFile : public testing::TestWithParam<RobotsCase> {};

TEST_P(RobotsFile, DecidesEachPath)
{
    const auto rules = ParseRobotsFile(GetParam().file, "tessaly");
    ASSERT_TRUE(rules);
    for (const auto& [path, allowed] : GetParam().paths)
        EXPECT_EQ(IsPathAllowed(*rules, path), allowed) << path;
}

const RobotsCase kRobotsCases[] = {
    {"SlashBlocksAll", "User-agent: *\nDisallow: /\n", {{"/", false}, {"/a.html", false}}},
    {"EmptyBlocksNothing", "User-agent: *\nDisallow:\nDisallow:   \n", {{"/", true}, {"/a", true}}},
    {"LongerPrefixWins",
     "User-agent: *\nDisallow: /pics\nAllow: /pics/\n",
     {{"/pics/a.jpg", true}, {"/picsx", false}, {"/pics", false}, {"/other", true}}},
    {"CaseDoesNotMatter",
     "User-agent: *\nDisallow: /Private\n",
     {{"/private/a", false}, {"/PRIVATE", false}}},
    {"CommentsAreIgnored",
     "# all of it\r\nUser-agent: * # everyone\r\nDisallow: /a # not there\r\n",
     {{"/a", false}, {"/a/b", false}, {"/b", true}}},
    {"OurRecordWinsWhereverItIs",
     "User-agent: *\nDisallow: /\n\nUser-agent: Tessaly/2.0\nDisallow: /ours\n",
     {{"/", true}, {"/ours/x", false}}},
    {"ConsecutiveAgentsShareTheirRules",
     "User-agent: other\nUser-agent: tessaly\nDisallow: /shared\n\nUser-agent: *\nDisallow: /\n",
     {{"/shared/a", false}, {"/free", true}}},
    {"AnEmptyDisallowEndsAGroup",
     "User-agent: *\nDisallow:\n\nUser-agent: badbot\nDisallow: /\n",
     {{"/a", true}}},
    {"TheRecordEndsAtTheNextAgent",
     "User-agent: tessaly\nDisallow: /a\nUser-agent: *\nDisallow: /b\n",
     {{"/a", false}, {"/b", true}}},
    {"QueryCounts", "User-agent: *\nDisallow: /search?q=\n", {{"/search?q=x", false}, {"/search", true}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RobotsFile, testing::ValuesIn(kRobotsCases),
                         [](const auto& info) { return info.param.name; });

TEST(RobotsFileWithout, ARecordForUsHasNoRules)
{
    EXPECT_FALSE(ParseRobotsFile("User-agent: someone\nDisallow: /\n", "tessaly"));
    EXPECT_FALSE(ParseRobotsFile("", "tessaly"));
    EXPECT_FALSE(ParseRobotsFile("\x89PNG\r\n\x1a\n\0\0binary", "tessaly"));
}

TEST(RobotsDefaults, KeepOutOfScriptsAndScratch)
{
    for (const char* path : {"/cgi-bin/x", "/Scripts/a.dll", "/TMP/y"})
        EXPECT_FALSE(IsPathAllowed(DefaultRobotsRules(), path)) << path;
    EXPECT_TRUE(IsPathAllowed(DefaultRobotsRules(), "/pics/a.jpg"));
}

TEST(RobotsSites, AreAskedOncePerSiteOnTheirOwnSchemeAndPort)
{
    RobotsExclusion robots("tessaly");
    QStringList asked;
    const RobotsFetch fetch = [&](const QString& url, const QString& host) {
        asked << url + ' ' + host;
        if (url.contains(":8443"))
            return RobotsAnswer{.outcome = RobotsAnswer::Outcome::Content,
                                .content = "User-agent: *\nDisallow: /x"};
        if (url.contains("skipped"))
            return RobotsAnswer{.outcome = RobotsAnswer::Outcome::Skipped};
        return RobotsAnswer{};
    };
    EXPECT_FALSE(robots.IsAllowed("https://h.example:8443/x/1.html", fetch));
    EXPECT_TRUE(robots.IsAllowed("https://h.example:8443/y/1.html", fetch));
    EXPECT_TRUE(robots.IsAllowed("http://h.example/x/1.html", fetch));
    EXPECT_FALSE(robots.IsAllowed("http://h.example/cgi-bin/a", fetch));
    EXPECT_TRUE(robots.IsAllowed("ftp://h.example/x/1.jpg", fetch));
    EXPECT_FALSE(robots.IsAllowed("http://skipped.example/a.html", fetch));
    EXPECT_FALSE(robots.IsAllowed("http://skipped.example/b.html", fetch));
    EXPECT_FALSE(robots.IsAllowed("file:///etc/passwd", fetch));
    EXPECT_EQ(asked, QStringList({"https://h.example:8443/robots.txt h.example",
                                  "http://h.example:80/robots.txt h.example",
                                  "http://skipped.example:80/robots.txt skipped.example"}));
}

} // namespace
} // namespace tessaly
