#include "shelf/search/keywords.h"
#include "shelf/search/picture_query.h"
#include "tests/kit/kit.h"
#include "tests/kit/library/test_library.h"

namespace tessaly {
namespace {

using namespace testkit;
using enum DataFieldId;

TEST(Keywords, AreSplitAtBlanksAndQuotes)
{
    const std::pair<QString, QStringList> cases[] = {
        {"\"red car\" blue", {"red car", "blue"}},
        {" \ta\nb ", {"a", "b"}},
        {"\"\"", {}},
        {"a\"b c\"d", {"a", "b c", "d"}},
        {"x \"never closed", {"x", "never closed"}},
    };
    for (const auto& [text, keywords] : cases)
        EXPECT_EQ(SplitKeywords(text), keywords);
}

TEST(Keywords, MatchWithWildcardsAndWithoutCase)
{
    const std::tuple<QString, QString, bool> cases[] = {
        {"SUN", "At sunset", true},
        {"ÄRGER", "kein ärger", true},
        {"ΟΔΟΣ", "οδος", true},
        {"𐐀", "𐐨", true},
        {"a", "ä", false},
        {"s*t", "sunset", true},
        {"t*s", "sunset", false},
        {"ab*bc", "abc", false},
        {"a?c", "a😀c", true},
        {"a?c", "ac", false},
        {"no#", "no7", true},
        {"no#", "no#", false},
        {"no[#]", "no#", true},
        {"[B-D]at", "cat", true},
        {"[b-d]at", "hat", false},
        {"[!b-d]at", "hat", true},
        {"[!b-d]at", "Cat", false},
        {"a[x-]b", "a-b", true},
        {"a[*]b", "axb", false},
        {"a[[]1]", "a[1]", true},
        {"a[]b", "ab", true},
        {"a[1", "a[1", true},
        {"100%", "100% sure", true},
        {"1%e", "100 more", false},
        {"a_b", "axb", false},
        {"a\\b", "a\\b", true},
        {"a*a*a*a*a*a*a*a*a*a*b", QString(5000, 'a'), false},
    };
    for (const auto& [keyword, text, expected] : cases) {
        FoldedText folded;
        AppendFolded(folded, text.toUtf8());
        EXPECT_EQ(KeywordPattern(keyword).OccursIn(folded), expected) << keyword.toStdString();
    }
}

class Query : public testing::Test {
protected:
    Query() { m_library.AddDeletedPicturesAlbum(); }

    void Add(const QString& albumId, const CPicInfo& info) { m_library.AddPicture(albumId, {}, info); }

    QString Names(const PictureQuery& query)
    {
        const auto hits = FindPictures(m_library.Path(), query, [] { return true; });
        QStringList names;
        for (const SearchHit& hit : hits.value())
            names += hit.name;
        return names.join(' ');
    }

    TestLibrary m_library;
    const QString m_album = m_library.AddAlbum("Trip");
};

TEST_F(Query, FindsKeywordsInTheChosenFields)
{
    Add(m_album, {.name = "Sunrise", .description = "over the SEA"});
    Add(m_album, {.name = "Seagull"});
    Add(m_album, {.name = "Pub", .data2 = "O'Brien", .memo1 = "sun"});
    Add(m_album, {.dateCreated = QDateTime({1999, 12, 31}, {18, 5}), .name = "Party"});

    const std::pair<KeywordCondition, QString> cases[] = {
        {{"sun sea"}, "Sunrise Seagull Pub"},
        {{"sun sea", true}, "Sunrise"},
        {{"sun sea", true, {Name}}, ""},
        {{"sun", false, {Description, Memo1}}, "Pub"},
        {{"\"the sea\""}, "Sunrise"},
        {{"rise*over"}, ""},
        {{"o'brien"}, "Pub"},
        {{"x') OR 1=1 --", true}, ""},
        {{"12/31/1999"}, "Party"},
        {{"party 6:05", true}, "Party"},
        {{"1999", false, {DateModified}}, ""},
        {{"*", false, {Data2}}, "Pub"},
        {{"\"\"", true}, ""},
        {{"sun", false, {}}, ""},
    };
    for (const auto& [condition, names] : cases)
        EXPECT_EQ(Names({condition}), names) << condition.keywords.toStdString();
}

TEST_F(Query, ListsByAlbumAndOrderAndShowsDeletedPicturesOnlyWhenAsked)
{
    Add(m_album, {.name = "x1"});
    Add(m_album, {.name = "x2"});
    Add("000", {.name = "x3"});
    Add("a", {.name = "x4"});
    m_library.Sql("UPDATE KV_ALBUMPICS SET ORDERINDEX = 'a' FROM KV_PICINFO i "
                  "WHERE i.PICID = KV_ALBUMPICS.PICID AND NAME = 'x2'");

    EXPECT_EQ(Names({KeywordCondition{"x"}}), "x4 x2 x1");
    EXPECT_EQ(Names({KeywordCondition{"x"}, m_album}), "x2 x1");
    EXPECT_EQ(Names({KeywordCondition{"x"}, "000"}), "x3");
}

TEST_F(Query, ADateRangeHoldsBothOfItsEnds)
{
    const QDate day(2001, 3, 4);
    Add(m_album, {.dateModified = day.startOfDay().addMSecs(-1), .name = "before"});
    Add(m_album, {.dateModified = day.startOfDay(), .name = "first"});
    Add(m_album, {.dateModified = day.endOfDay(), .name = "last"});
    Add(m_album, {.dateModified = day.addDays(1).startOfDay(), .name = "after"});
    Add(m_album, {.dateCreated = day.startOfDay(), .name = "created"});

    EXPECT_EQ(Names({DateCondition{day.startOfDay(), QDateTime(day, {23, 59, 59})}}), "first last");
}

TEST_F(Query, CanBeStoppedWhileNothingMatches)
{
    m_library.Fill(m_album, 3000);
    int questions = 0;
    EXPECT_FALSE(
        FindPictures(m_library.Path(), {KeywordCondition{"zebra"}}, [&] { return ++questions < 3; }));
    EXPECT_EQ(questions, 3);
}

} // namespace
} // namespace tessaly
