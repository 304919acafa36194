#pragma once

#include "platform/sql/rows.h"
#include "shelf/search/keywords.h"
#include "shelf/search/picture_query.h"

#include <unordered_map>

namespace tessaly {

/// Tells which rows of KV_PICINFO meet a keyword condition. With no keyword or no field, none does.
class KeywordFilter {
public:
    explicit KeywordFilter(const KeywordCondition& condition);

    /// The fields worth reading: dates only when a keyword could be part of one.
    const std::vector<DataFieldId>& Fields() const { return m_fields; }

    /// The row holds Fields() from `firstColumn` on.
    bool Accepts(const sql::Rows& row, int firstColumn);

private:
    void AppendDate(FoldedText& text, double dayNumber);

    std::vector<KeywordPattern> m_patterns;
    bool m_matchAll;
    std::vector<DataFieldId> m_fields;
    std::vector<FoldedText> m_texts; ///< of the current row, one for each field
    // Formatting a date costs far more than matching it, and pictures share their days and times.
    std::unordered_map<qint64, FoldedText> m_dayTexts;
    std::unordered_map<qint64, FoldedText> m_timeTexts;
};

} // namespace tessaly
