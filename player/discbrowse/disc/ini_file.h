#pragma once

// Sections of "key=value" lines. Sections and keys match in any case, and the first of a repeated key counts.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::discbrowse {

class IniFile {
public:
    explicit IniFile(std::string_view text);

    /// Empty when missing. Quotes around the whole value are dropped.
    std::string Text(const std::string& section, const std::string& key) const;
    /// The leading whole number of the value; `fallback` when the key is missing, 0 when it is not a number.
    long Number(const std::string& section, const std::string& key, long fallback) const;
    /// n of each section "<prefix><n>" with 1 <= n <= most, in rising order.
    std::vector<long> NumberedSections(std::string_view prefix, long most) const;

private:
    const std::string* Find(const std::string& section, const std::string& key) const;

    std::map<std::string, std::map<std::string, std::string>> m_sections; // keyed in lower case
};

} // namespace tessaly::discbrowse
