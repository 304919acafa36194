#pragma once

#include <QByteArrayView>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

/// Words are parted by white space; double quotes hold a phrase together.
QStringList SplitKeywords(const QString& text);

/// Text with the case of all of Unicode folded away, one element for each character.
using FoldedText = std::u32string;

void AppendFolded(FoldedText& folded, QByteArrayView utf8);
FoldedText Folded(const QString& text);

/// A keyword to be found anywhere in a text. "*" stands for any run of characters, "?" for one character, "#"
/// for one digit, "[a-cx]" for one of those and "[!a-cx]" for one of the others. A "[" that is never closed
/// is an ordinary character.
class KeywordPattern {
public:
    explicit KeywordPattern(const QString& keyword);

    bool OccursIn(std::u32string_view text) const;
    /// False when no text made of these characters alone can hold the keyword.
    bool CanBeSpeltWith(std::u32string_view alphabet) const;

private:
    /// What one character of the text may be.
    struct CharacterSet {
        std::vector<std::pair<char32_t, char32_t>> ranges;
        bool negated = false;

        static CharacterSet Parse(std::u32string_view betweenBrackets);
        bool operator()(char32_t character) const;
    };

    /// The stretches between the asterisks.
    std::vector<std::vector<CharacterSet>> m_stretches{1};
};

} // namespace tessaly
