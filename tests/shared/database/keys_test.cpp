#include "shared/database/dates.h"
#include "shared/database/keys.h"
#include "tests/kit/kit.h"

#include <QRegularExpression>

#include <random>

namespace tessaly {
namespace {

const QString kNone = "(none)";

TEST(OrderKeys, AfterAndBefore)
{
    const std::pair<QString, QString> after[] = {{"", "bbbbb"},      {"bbbbb", "bbbbc"},
                                                 {"bbbbz", "bbbcb"}, {"bzz", "cbb"},
                                                 {"zzz", "zzzb"},    {QString(20, 'z'), kNone}};
    for (const auto& [key, expected] : after)
        EXPECT_EQ(OrderKeyAfter(key).value_or(kNone), expected);
    EXPECT_EQ(OrderKeyAfter("", 0), "");

    const std::pair<QString, QString> before[] = {
        {"", "zzzzz"},       {"c", "b"},  {"bz", "by"}, {"b", "az"},
        {"bbbbb", "bbbbaz"}, {"ba", "b"}, {"a", kNone}, {QString(20, 'b'), QString(19, 'b')}};
    for (const auto& [key, expected] : before)
        EXPECT_EQ(OrderKeyBefore(key).value_or(kNone), expected);
}

TEST(OrderKeys, Between)
{
    const std::array<QString, 3> cases[] = {{"b", "d", "c"},
                                            {"b", "bz", "bm"},
                                            {"b", "bc", "bb"},
                                            {"bbbbb", "cbbbb", "bbbbc"},
                                            {"bbbbb", "bbbbc", "bbbbbl"},
                                            {"a", "ab", "aal"},
                                            {"", "c", "b"},
                                            {"c", "", "d"},
                                            {"bbbbb", "bbbbba", kNone},
                                            {"c", "c", kNone},
                                            {"cb", "bz", kNone}};
    for (const auto& [low, high, expected] : cases)
        EXPECT_EQ(OrderKeyBetween(low, high).value_or(kNone), expected) << qPrintable(low + ' ' + high);
}

TEST(OrderKeys, InsertingAnywhereKeepsTheOrder)
{
    std::mt19937 random(1);
    QStringList keys;
    for (int i = 0; i < 5000; ++i) {
        const auto place = static_cast<qsizetype>(random() % static_cast<std::size_t>(keys.size() + 1));
        if (const auto key = OrderKeyBetween(keys.value(place - 1), keys.value(place))) {
            ASSERT_LE(key->size(), 20);
            keys.insert(place, *key);
        }
    }
    EXPECT_GT(keys.size(), 4000);
    EXPECT_EQ(std::ranges::adjacent_find(keys, std::greater_equal()), keys.end());
}

TEST(RandomNames, AreLettersOfTheWholeAlphabet)
{
    EXPECT_EQ(MakeRandomName(0), "");
    const QString name = MakeRandomName(5000);
    EXPECT_TRUE(QRegularExpression("^[a-z]{5000}$").match(name).hasMatch());
    EXPECT_EQ(QSet<QChar>(name.begin(), name.end()).size(), 26);
}

TEST(Dates, AreLocalDaysSince1899)
{
    const std::pair<double, QDateTime> cases[] = {{0, {}},
                                                  {2, {{1900, 1, 1}, {0, 0}}},
                                                  {36526.75, {{2000, 1, 1}, {18, 0}}},
                                                  {-0.25, {{1899, 12, 29}, {18, 0}}}};
    for (const auto& [days, date] : cases) {
        EXPECT_EQ(ToDayNumber(date), days);
        EXPECT_EQ(FromDayNumber(days), date);
    }
    const QDateTime exact({2024, 2, 29}, {23, 59, 59, 999});
    EXPECT_EQ(FromDayNumber(ToDayNumber(exact.toOffsetFromUtc(7200))), exact);
    for (const double nonsense : {1e300, -1e300, qQNaN()})
        EXPECT_FALSE(FromDayNumber(nonsense).isValid());
}

TEST(Dates, AreShownInTheUsersLocale)
{
    const QDateTime date({1998, 3, 7}, {14, 5, 9});
    EXPECT_EQ(FormatDateTime(date), "3/7/1998 2:05:09 PM");
    EXPECT_EQ(FormatDateTime(date.date().startOfDay()), "3/7/1998");
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(FormatDateTime(date), "07.03.1998 14:05:09");
    QLocale::setDefault(before);
}

} // namespace
} // namespace tessaly
