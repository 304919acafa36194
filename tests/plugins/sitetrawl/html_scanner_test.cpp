#include "plugins/sitetrawl/html_scanner.h"

#include "tests/kit/kit.h"

#include <QElapsedTimer>

namespace tessaly {
namespace {

struct ScanCase {
    const char* name;
    QByteArray html;
    QStringList pictures;
    QStringList links;
    QString base;
};

class HtmlScanner : public testing::TestWithParam<ScanCase> {};

TEST_P(HtmlScanner, FindsWhatThePageLinksTo)
{
    const ScanCase& given = GetParam();
    const ScannedPage page = ScanHTMLTags(given.html);
    EXPECT_EQ(page.pictures, given.pictures);
    EXPECT_EQ(page.links, given.links);
    EXPECT_EQ(page.base, given.base);
}

const ScanCase kScanCases[] = {
    {"PicturesAndLinksInDocumentOrder",
     "<html><IMG SRC=\"a.jpg\"><a href=one.html>x</a><Img src='b.jpg'><AREA HREF=\"map.html\">"
     "<frame src=\"f.html\"></html>",
     {"a.jpg", "'b.jpg'"},
     {"one.html", "map.html", "f.html"}},
    {"ClosingTagsAndLongerNamesAreNotTheTags",
     "</a href=\"no.html\"><abbr href=\"no2.html\"><image src=\"no.jpg\"><a\thref = \" yes.html \">",
     {},
     {"yes.html"}},
    {"DigitsEndATagName", "<img2 src=\"x.jpg\">", {"x.jpg"}, {}},
    {"BlanksBeforeTheName", "< a href=x.html>", {}, {"x.html"}},
    {"OtherAttributesFirst", "<img alt=\"a > b\" width=3 src=p.jpg>", {"p.jpg"}, {}},
    {"AttributeWithAHyphenIsNotSrc", "<img data-src=\"no.jpg\">", {}, {}},
    {"EmptyOrBlankValuesAreLeftOut", R"(<img src=""><a href="  "><a href>)", {}, {}},
    {"AnUnclosedQuoteRunsToTheEnd", "<a href=\"open.html>text", {}, {"open.html>text"}},
    {"AnUnquotedValueKeepsItsFirstCharacter", "<a href=>", {}, {">"}},
    {"UnfinishedTags", "<a href=", {}, {}},
    {"LessThanAtTheEnd", "text <", {}, {}},
    {"ANulAfterTheBracketEndsTheScan", QByteArray("<a href=1.html>< \0<a href=2.html>", 33), {}, {"1.html"}},
    {"ANulElsewhereIsPassedOver",
     QByteArray("<a href=1.html>\0<a href=2.html>", 31),
     {},
     {"1.html", "2.html"}},
    {"BaseIsTaken", "<base href=\"http://h/x/\"><a href=y.html>", {}, {"y.html"}, "http://h/x/"},
    {"RobotsNoFollowDropsPicturesToo",
     R"(<img src=a.jpg><a href=b.html><META NAME="Robots" CONTENT="INDEX, NoFollow"><img src=c.jpg>)",
     {},
     {}},
    {"RobotsNoneDropsAll", "<a href=b.html><meta name=robots content=none>", {}, {}},
    {"OtherMetaTagsAreIgnored",
     "<meta name=description content=nofollow><meta name=robots content=index><a href=b.html>",
     {},
     {"b.html"}},
    {"NonAsciiBytesArePercentEncoded", "<img src=\"caf\xC3\xA9 1.jpg\">", {"caf%C3%A9 1.jpg"}, {}},
    {"LineBreaksInsideAnAddressAreDropped", "<a href=\"pa\nge\r\n.html\">", {}, {"page.html"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, HtmlScanner, testing::ValuesIn(kScanCases),
                         [](const auto& info) { return info.param.name; });

TEST(HtmlScannerGarbage, SurvivesRandomBytes)
{
    QByteArray noise;
    quint32 state = 12345;
    for (int i = 0; i < 200'000; ++i) {
        state = state * 1103515245 + 12345;
        noise += "<>=\" \0aimgsrchref"[(state >> 16) % 18];
    }
    const ScannedPage page = ScanHTMLTags(noise);
    EXPECT_FALSE(page.pictures.contains(QString()));
    EXPECT_FALSE(page.links.contains(QString()));
}

// A "<" inside a tag starts another whose attributes are the rest of the first one's. Read anew for each such
// tag, a page of them held the crawler for minutes.
TEST(HtmlScannerGarbage, TagsInsideOneLongTagAreReadOnce)
{
    constexpr int kTags = 100'000;
    for (const char* tag : {"<a x=", "<a/x=v"}) {
        QElapsedTimer timer;
        timer.start();
        const ScannedPage page = ScanHTMLTags(QByteArray(tag).repeated(kTags) + "<a href=end.html>");
        EXPECT_LT(timer.elapsed(), 10'000) << tag;
        ASSERT_GT(page.links.size(), 1) << tag;
        EXPECT_EQ(page.links.count("end.html"), page.links.size()) << tag;
    }
}

} // namespace
} // namespace tessaly
