#include "player/viewer/texts.h"

#include <array>
#include <cstdio>
#include <vector>

namespace tessaly::viewer {
namespace {

constexpr std::array kShared = {
    NumberedText{501, "Play"},
    NumberedText{502, "Stop"},
    NumberedText{507, "Options"},
    NumberedText{508, "About"},
    NumberedText{512, "Failed to allocate memory."},
    NumberedText{513, "Failed to lock allocated memory."},
    NumberedText{515, "Error reading from file."},
    NumberedText{516, "Please enter a value between 0 and 3600."},
    NumberedText{517, "Failed to open file."},
    NumberedText{518, "File error (seek)."},
    NumberedText{519, "Error writing to file."},
    NumberedText{522, "Picture %ld of %ld"},
    NumberedText{529, "Full Screen"},
};

std::span<const NumberedText> g_program;

const char* Find(std::span<const NumberedText> table, int id)
{
    for (const NumberedText& entry : table) {
        if (entry.id == id)
            return entry.text;
    }
    return nullptr;
}

} // namespace

void UseProgramTexts(std::span<const NumberedText> texts)
{
    g_program = texts;
}

const char* Text(int id)
{
    if (const char* own = Find(g_program, id))
        return own;
    const char* shared = Find(kShared, id);
    return shared ? shared : "";
}

std::string Format(int id, long first, long second)
{
    std::vector<char> buffer(256);
    std::snprintf(buffer.data(), buffer.size(), Text(id), first, second);
    return buffer.data();
}

std::string Format(int id, const std::string& argument)
{
    const std::string pattern = Text(id);
    const size_t at = pattern.find("%s");
    return at == std::string::npos ? pattern : pattern.substr(0, at) + argument + pattern.substr(at + 2);
}

std::string AsWritten(const std::string& text)
{
    std::string written;
    for (const char c : text) {
        if (c == '@')
            written += '@';
        written += c;
    }
    return written;
}

} // namespace tessaly::viewer
