#pragma once
// The byte layout of a portable player package: the player program, then one record per picture, then a
// header, the music, the link, the field names, the directory and a trailer. Every integer is 32-bit
// little-endian and signed, so no offset and no file may pass 2^31 - 1 bytes.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessaly::player {

inline constexpr std::int64_t kLargestPackage = 0x7FFF'FFFF;
inline constexpr std::int64_t kIntegerSize = 4;
inline constexpr std::int64_t kHeaderSize = 14 * kIntegerSize;
inline constexpr std::int64_t kEntrySize = 7 * kIntegerSize;
inline constexpr std::array<char, 8> kTrailerMark{'1', '4', '1', '5', '9', '2', '6', '5'};
inline constexpr std::int64_t kTrailerSize = kIntegerSize + static_cast<std::int64_t>(kTrailerMark.size());
inline constexpr int kMostFields = 9;
inline constexpr std::array<int, 3> kThumbnailBoxes{120, 100, 80};

/// A part of the package file; {0, 0} when the part is absent.
struct ByteRange {
    std::int64_t offset = 0;
    std::int64_t length = 0;

    bool empty() const { return length == 0; }
    friend bool operator==(const ByteRange&, const ByteRange&) = default;
};

/// One picture record's place in the file.
struct DirectoryEntry {
    std::int64_t textOffset = 0; // of the name's length
    ByteRange thumbnail;
    ByteRange picture;
    ByteRange sound;

    friend bool operator==(const DirectoryEntry&, const DirectoryEntry&) = default;
};

/// The package's settings, in the order in which the header stores them.
struct PackageHeader {
    std::int32_t count = 0;
    bool showNames = false;
    bool soundsPresent = false;
    bool picturesIncluded = false;
    std::int32_t maxWidth = 0; // 0: pictures keep their own size
    std::int32_t maxHeight = 0;
    bool thumbnailsIncluded = false;
    std::int32_t thumbnailBox = kThumbnailBoxes[0]; // width and height alike
    std::int32_t delayMs = 0;
    std::int32_t fieldCount = 0;
    std::int32_t fieldZeroIndex = -1; // where the album's field 0 stands in the field list; -1 when absent
    bool midiIncluded = false;        // chosen by the maker; the music may still be empty
    bool linkButton = false;

    friend bool operator==(const PackageHeader&, const PackageHeader&) = default;
};

} // namespace tessaly::player
