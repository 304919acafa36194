#pragma once

// The index file of a picture disc: which JPEGs it holds, their titles and data fields, the music and the
// slide show's pace. Reading it touches no file, so that it can be tested and fuzzed on bytes alone.

#include <string>
#include <string_view>
#include <vector>

namespace tessaly::discbrowse {

struct DataField {
    std::string name;
    std::string value;
    bool hasValue = false;
};

struct DiscPicture {
    std::string file; ///< as the index writes it: relative, backslashes, any case
    std::string title;
    std::vector<DataField> fields;
};

struct DiscIndex {
    std::vector<DiscPicture> pictures;
    std::string music; ///< as the index writes it; empty when there is none
    int delayMs = 4000;
    bool showNames = true;

    size_t MostFields() const;
};

inline constexpr int kDefaultDelayMs = 4000;
inline constexpr size_t kMostFields = 8;

/// Nothing when the index has no file count. Texts come out as UTF-8; an index that is not UTF-8 is CP1252.
bool ReadDiscIndex(std::string_view bytes, DiscIndex& index);

/// Name and value of "name||value": the name ends at the first separator, the value follows the last.
DataField SplitField(std::string_view text);

/// UTF-8 as it stands, else each byte read as CP1252.
std::string ToUtf8(std::string_view bytes);

} // namespace tessaly::discbrowse
