#include "player/discbrowse/disc/disc_index.h"

#include "player/discbrowse/disc/ini_file.h"

#include <algorithm>

namespace tessaly::discbrowse {
namespace {

constexpr size_t kLongestPath = 259;
constexpr size_t kLongestField = 999;
constexpr std::string_view kSeparator = "||";
constexpr std::string_view kTitle = "Title";

// The index's limits count characters, and a cut never splits one; the text is UTF-8 by now.
std::string Cut(std::string text, size_t most)
{
    size_t characters = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && characters++ == most) {
            text.resize(i);
            break;
        }
    }
    return text;
}

DiscPicture ReadPicture(const IniFile& ini, const std::string& section)
{
    DiscPicture picture;
    picture.file = Cut(ini.Text(section, "File"), kLongestPath);
    // Counts are compared unsigned: a negative count reads as many, and as many means the most.
    const auto count = static_cast<unsigned long>(ini.Number(section, "FieldCount", 0));
    const size_t fields = std::min<unsigned long>(count, kMostFields);
    for (size_t i = 1; i <= fields; ++i) {
        DataField field = SplitField(Cut(ini.Text(section, "Field" + std::to_string(i)), kLongestField));
        if (field.name == kTitle)
            picture.title = field.value;
        else
            picture.fields.push_back(std::move(field));
    }
    return picture;
}

} // namespace

size_t DiscIndex::MostFields() const
{
    size_t most = 0;
    for (const DiscPicture& picture : pictures)
        most = std::max(most, picture.fields.size());
    return most;
}

DataField SplitField(std::string_view text)
{
    const size_t first = text.find(kSeparator);
    if (first == std::string_view::npos)
        return {std::string(text), {}, false};
    const size_t last = text.rfind(kSeparator);
    return {std::string(text.substr(0, first)), std::string(text.substr(last + kSeparator.size())), true};
}

bool ReadDiscIndex(std::string_view bytes, DiscIndex& index)
{
    const IniFile ini(ToUtf8(bytes));
    const long count = ini.Number("CDIndex", "FileCount", 0);
    if (count == 0)
        return false;
    index = {};
    index.music = Cut(ini.Text("CDIndex", "BackgroundMusic"), kLongestPath);
    index.delayMs = static_cast<int>(ini.Number("CDIndex", "Delay", kDefaultDelayMs));
    index.showNames = ini.Number("CDIndex", "ShowNames", 1) == 1;
    // Only the numbered sections the file has are visited: a huge count costs nothing.
    for (long n : ini.NumberedSections("File", count)) {
        DiscPicture picture = ReadPicture(ini, "File" + std::to_string(n));
        if (!picture.file.empty())
            index.pictures.push_back(std::move(picture));
    }
    return true;
}

} // namespace tessaly::discbrowse
