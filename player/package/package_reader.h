#pragma once
// Opens a portable player package through a descriptor of the file that holds it, usually the player's own
// program. Everything the file says about itself is checked before it is used: a package that opens gives
// only ranges inside itself.

#include "player/package/package_layout.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tessaly::player {

enum class PackageFault {
    NotAPlayer, // no package behind the program: the bare player
    Damaged,    // a package, but cut short, altered or unreadable
};

/// What a picture record holds before its pictures: its name and its field texts, in the field names' order.
struct RecordTexts {
    std::string name;
    std::vector<std::string> fields;
};

class PackageReader {
public:
    /// Reads the package that ends at byte `size` of `fd`. The descriptor stays the caller's and must stay
    /// open while the reader is used.
    static std::variant<PackageReader, PackageFault> Open(int fd, std::int64_t size);

    /// The stored header with what the package itself corrects: a delay of 0 is 1 ms, music is present only
    /// when its block is not empty, and the link button only when the link is not empty.
    const PackageHeader& Header() const { return header_; }
    const std::vector<std::byte>& Midi() const { return midi_; }
    const std::string& Link() const { return link_; }
    const std::vector<std::string>& FieldNames() const { return fieldNames_; }
    const std::vector<DirectoryEntry>& Entries() const { return entries_; }

    /// The texts of record `index`; none when the file can't be read there or the texts don't fit the record.
    std::optional<RecordTexts> Texts(std::size_t index) const;
    /// The bytes of a range taken from Entries(); none on a read error.
    std::optional<std::vector<std::byte>> Read(ByteRange range) const;

private:
    PackageReader(int fd, std::int64_t headerOffset) : fd_(fd), headerOffset_(headerOffset) {}

    std::optional<std::string> ReadText(std::int64_t& offset) const;

    int fd_;
    std::int64_t headerOffset_;
    PackageHeader header_;
    std::vector<std::byte> midi_;
    std::string link_;
    std::vector<std::string> fieldNames_;
    std::vector<DirectoryEntry> entries_;

    friend class PackageParser;
};

} // namespace tessaly::player
