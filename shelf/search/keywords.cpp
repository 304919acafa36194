#include "shelf/search/keywords.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstddef>

namespace tessaly {

QStringList SplitKeywords(const QString& text)
{
    static const QRegularExpression token(R"re((?|"([^"]*)"?|([^\s"]+)))re");
    QStringList keywords;
    for (const QRegularExpressionMatch& match : token.globalMatch(text)) {
        if (match.capturedLength(1) > 0)
            keywords += match.captured(1);
    }
    return keywords;
}

void AppendFolded(FoldedText& folded, QByteArrayView utf8)
{
    if (std::ranges::any_of(utf8, [](uchar byte) { return byte >= 0x80; })) {
        folded += Folded(QString::fromUtf8(utf8));
        return;
    }
    const std::size_t start = folded.size();
    folded.resize(start + static_cast<std::size_t>(utf8.size()));
    std::ranges::transform(utf8, folded.data() + start, [](char32_t letter) {
        return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter;
    });
}

FoldedText Folded(const QString& text)
{
    return text.toCaseFolded().toStdU32String();
}

KeywordPattern::CharacterSet KeywordPattern::CharacterSet::Parse(std::u32string_view betweenBrackets)
{
    CharacterSet set{.negated = betweenBrackets.size() > 1 && betweenBrackets.starts_with('!')};
    for (auto rest = betweenBrackets.substr(set.negated ? 1 : 0); !rest.empty();) {
        const std::size_t last = rest.size() > 2 && rest[1] == '-' ? 2 : 0;
        set.ranges.emplace_back(rest.front(), rest[last]);
        rest.remove_prefix(last + 1);
    }
    return set;
}

bool KeywordPattern::CharacterSet::operator()(char32_t character) const
{
    for (const auto& [first, last] : ranges) {
        if (character >= first && character <= last)
            return !negated;
    }
    return negated;
}

KeywordPattern::KeywordPattern(const QString& keyword)
{
    const FoldedText pattern = Folded(keyword);
    for (std::u32string_view rest = pattern; !rest.empty();) {
        const char32_t character = rest.front();
        rest.remove_prefix(1);
        std::vector<CharacterSet>& stretch = m_stretches.back();
        if (character == '*') {
            m_stretches.emplace_back();
        } else if (character == '?') {
            stretch.push_back({.negated = true});
        } else if (character == '#') {
            stretch.push_back({.ranges = {{'0', '9'}}});
        } else if (const std::size_t close = rest.find(']'); character == '[' && close != rest.npos) {
            if (close > 0)
                stretch.push_back(CharacterSet::Parse(rest.substr(0, close)));
            rest.remove_prefix(close + 1);
        } else {
            stretch.push_back({.ranges = {{character, character}}});
        }
    }
    std::erase_if(m_stretches, [](const auto& stretch) { return stretch.empty(); });
}

bool KeywordPattern::OccursIn(std::u32string_view text) const
{
    // The earliest place for each stretch leaves the most room for the rest, so nothing is tried twice.
    for (const auto& stretch : m_stretches) {
        // Not std::ranges::search, which clang 14 cannot compile over a u32string_view with GCC 12's library.
        const auto found =
            std::search(text.begin(), text.end(), stretch.begin(), stretch.end(),
                        [](char32_t character, const CharacterSet& set) { return set(character); });
        if (found == text.end())
            return false;
        text = {found + static_cast<std::ptrdiff_t>(stretch.size()), text.end()};
    }
    return true;
}

bool KeywordPattern::CanBeSpeltWith(std::u32string_view alphabet) const
{
    const auto available = [&](const CharacterSet& set) { return std::ranges::any_of(alphabet, set); };
    return std::ranges::all_of(m_stretches,
                               [&](const auto& stretch) { return std::ranges::all_of(stretch, available); });
}

} // namespace tessaly
