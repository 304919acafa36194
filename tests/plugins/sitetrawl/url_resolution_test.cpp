#include "plugins/sitetrawl/url_resolution.h"

#include "tests/kit/kit.h"

namespace tessaly {
namespace {

struct ResolveCase {
    const char* link;
    const char* expected;
};

class LinkResolution : public testing::TestWithParam<ResolveCase> {};

// The base and the answers are those of RFC 3986, section 5.4, where they apply to a crawler.
TEST_P(LinkResolution, FollowsTheStandard)
{
    const QUrl base("http://a/b/c/d;p?q");
    EXPECT_EQ(ResolveURL(GetParam().link, base), GetParam().expected) << GetParam().link;
}

const ResolveCase kResolveCases[] = {
    {"g", "http://a/b/c/g"},
    {"./g", "http://a/b/c/g"},
    {"g/", "http://a/b/c/g/"},
    {"/g", "http://a/g"},
    {"//g", "http://g"},
    {"//other.example/x.jpg", "http://other.example/x.jpg"},
    {"?y", "http://a/b/c/d;p?y"},
    {"?p=2", "http://a/b/c/d;p?p=2"},
    {"g?y", "http://a/b/c/g?y"},
    {"#s", "http://a/b/c/d;p?q"},
    {"#top", "http://a/b/c/d;p?q"},
    {"g#s", "http://a/b/c/g"},
    {";x", "http://a/b/c/;x"},
    {"..", "http://a/b/"},
    {"../g", "http://a/b/g"},
    {"../..", "http://a/"},
    {"../../../g", "http://a/g"},
    {"/./g", "http://a/g"},
    {"g.", "http://a/b/c/g."},
    {"./g/.", "http://a/b/c/g/"},
    {"g;x=1/../y", "http://a/b/c/y"},
    {"pics/a:b.jpg", "http://a/b/c/pics/a:b.jpg"},
    {"./a:b.jpg", "http://a/b/c/a:b.jpg"},
    {"g?a:b", "http://a/b/c/g?a:b"},
    {"HTTP://Other/Y.jpg", "http://other/Y.jpg"},
    {"https://s.example:8443/p", "https://s.example:8443/p"},
    {"file:///etc/passwd", "file:///etc/passwd"},
    {"my pic.jpg", "http://a/b/c/my%20pic.jpg"},
};

INSTANTIATE_TEST_SUITE_P(Rfc3986, LinkResolution, testing::ValuesIn(kResolveCases));

TEST(PageBase, ComesFromTheDocumentThenTheRedirectThenTheAddress)
{
    EXPECT_EQ(PageBase("http://h/a/p.html", {}, {}), QUrl("http://h/a/p.html"));
    EXPECT_EQ(PageBase("http://h/a/p.html", "http://i/moved/q.html", {}), QUrl("http://i/moved/q.html"));
    EXPECT_EQ(PageBase("http://h/a/p.html", "http://i/moved/q.html", "http://j/base/"),
              QUrl("http://j/base/"));
    EXPECT_EQ(PageBase("http://h/a/p.html", {}, "/other/"), QUrl("http://h/other/"));
}

TEST(StartUrl, IsCompletedAsItSeemsToLack)
{
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"http://h.example/x", "http://h.example/x"},
        {"h.example/pics/", "http://h.example/pics/"},
        {"h.example:8080/pics/", "http://h.example:8080/pics/"},
        {"//h.example:8080/x", "http://h.example:8080/x"},
        {"ftp:h.example/x", "ftp://h.example/x"},
        {"", std::nullopt},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(CompleteStartURL(typed), expected) << typed;
}

TEST(HostAndDirectory, SplitAtTheLastSlashUnlessItIsTheFirst)
{
    const auto split = SplitHostAndDirectory("http://H.example/a/b/c.html?x=/y");
    ASSERT_TRUE(split);
    EXPECT_EQ(split->host, "h.example");
    EXPECT_EQ(split->directory, "/a/b/");
    EXPECT_EQ(SplitHostAndDirectory("http://h/c.html")->directory, "/c.html");
    EXPECT_FALSE(SplitHostAndDirectory("file:///etc/passwd"));
    EXPECT_FALSE(SplitHostAndDirectory("mailto:someone@h.example"));

    EXPECT_EQ(StartDirectory("http://h/a/b/c.html"), "/a/b/");
    EXPECT_EQ(StartDirectory("http://h"), "");
}

} // namespace
} // namespace tessaly
