#include "shelf/search/keyword_filter.h"

#include "shared/database/dates.h"

#include <algorithm>

namespace tessaly {
namespace {

bool IsDate(DataFieldId field)
{
    return field == DataFieldId::DateCreated || field == DataFieldId::DateModified;
}

/// Between them these two have every digit and both halves of the day.
FoldedText DateAlphabet()
{
    return Folded(FormatDateTime({{1987, 6, 5}, {4, 32, 10}}) + FormatDateTime({{1987, 6, 5}, {16, 32, 10}}));
}

} // namespace

KeywordFilter::KeywordFilter(const KeywordCondition& condition) : m_matchAll(condition.matchAll)
{
    for (const QString& keyword : SplitKeywords(condition.keywords))
        m_patterns.emplace_back(keyword);

    const FoldedText alphabet = DateAlphabet();
    const bool datesMatter = std::ranges::any_of(
        m_patterns, [&](const auto& pattern) { return pattern.CanBeSpeltWith(alphabet); });
    for (const DataFieldId field : kDataFields) {
        if (std::ranges::count(condition.fields, field) > 0 && (datesMatter || !IsDate(field)))
            m_fields.push_back(field);
    }
    m_texts.resize(m_fields.size());
}

bool KeywordFilter::Accepts(const sql::Rows& row, int firstColumn)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const int column = firstColumn + static_cast<int>(i);
        m_texts[i].clear();
        if (IsDate(m_fields[i]))
            AppendDate(m_texts[i], row.Real(column));
        else
            AppendFolded(m_texts[i], row.Bytes(column));
    }

    const auto occurs = [this](const KeywordPattern& pattern) {
        return std::ranges::any_of(
            m_texts, [&](const FoldedText& text) { return !text.empty() && pattern.OccursIn(text); });
    };
    return m_matchAll ? !m_patterns.empty() && std::ranges::all_of(m_patterns, occurs)
                      : std::ranges::any_of(m_patterns, occurs);
}

void KeywordFilter::AppendDate(FoldedText& text, double dayNumber)
{
    const std::optional<WallClock> clock = ToWallClock(dayNumber);
    if (!clock)
        return;
    FoldedText& day = m_dayTexts[clock->date.toJulianDay()];
    if (day.empty())
        day = Folded(FormatDate(clock->date));
    FoldedText& time = m_timeTexts[QTime(0, 0).secsTo(clock->time)];
    if (time.empty())
        time = Folded(FormatTimeSuffix(clock->time));
    text.append(day).append(time);
}

} // namespace tessaly
