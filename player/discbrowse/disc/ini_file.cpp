#include "player/discbrowse/disc/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace tessaly::discbrowse {
namespace {

constexpr std::string_view kSpace = " \t\r\n\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text)
{
    const size_t begin = text.find_first_not_of(kSpace);
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(kSpace) - begin + 1);
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

IniFile::IniFile(std::string_view text)
{
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    std::map<std::string, std::string>* section = nullptr;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.starts_with('[')) {
            const size_t close = line.find(']');
            section = &m_sections[Lower(
                Trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1)))];
            continue;
        }
        const size_t equals = line.find('=');
        if (!section || line.starts_with(';') || equals == std::string_view::npos)
            continue;
        section->try_emplace(Lower(Trim(line.substr(0, equals))), Unquote(Trim(line.substr(equals + 1))));
    }
}

const std::string* IniFile::Find(const std::string& section, const std::string& key) const
{
    const auto keys = m_sections.find(Lower(section));
    if (keys == m_sections.end())
        return nullptr;
    const auto value = keys->second.find(Lower(key));
    return value == keys->second.end() ? nullptr : &value->second;
}

std::string IniFile::Text(const std::string& section, const std::string& key) const
{
    const std::string* value = Find(section, key);
    return value ? *value : std::string();
}

long IniFile::Number(const std::string& section, const std::string& key, long fallback) const
{
    const std::string* value = Find(section, key);
    if (!value)
        return fallback;
    errno = 0;
    const long number = std::strtol(value->c_str(), nullptr, 10);
    if (errno == ERANGE)
        return 0;
    // Counts and delays are 32-bit quantities in the files that are about.
    return std::clamp<long>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

std::vector<long> IniFile::NumberedSections(std::string_view prefix, long most) const
{
    const std::string lowerPrefix = Lower(prefix);
    std::vector<long> numbers;
    for (const auto& [name, keys] : m_sections) {
        const std::string_view rest =
            std::string_view(name).substr(std::min(name.size(), lowerPrefix.size()));
        if (!name.starts_with(lowerPrefix) || rest.empty() || rest.size() > 10 || rest.front() == '0' ||
            rest.find_first_not_of("0123456789") != std::string_view::npos)
            continue;
        const long n = std::strtol(std::string(rest).c_str(), nullptr, 10);
        if (n >= 1 && n <= most)
            numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace tessaly::discbrowse
