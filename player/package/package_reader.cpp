#include "player/package/package_reader.h"

#include "player/package/byte_cursor.h"
#include "player/package/file_access.h"

#include <algorithm>
#include <array>
#include <span>

namespace tessaly::player {

// The steps of Open, each on what the ones before it have checked.
class PackageParser {
public:
    PackageParser(int fd, std::int64_t size) : fd_(fd), size_(size) {}

    std::variant<PackageReader, PackageFault> Parse()
    {
        if (size_ < kTrailerSize)
            return PackageFault::NotAPlayer;
        std::array<std::byte, kTrailerSize> trailer{};
        if (!ReadAt(fd_, size_ - kTrailerSize, trailer))
            return PackageFault::Damaged;
        if (!std::ranges::equal(std::span(trailer).subspan(kIntegerSize),
                                std::as_bytes(std::span(kTrailerMark))))
            return PackageFault::NotAPlayer;
        if (size_ > kLargestPackage)
            return PackageFault::Damaged;

        PackageReader reader(fd_, ReadInt32(trailer));
        if (!ReadHeader(reader) || !ReadTail(reader) || !CheckEntries(reader))
            return PackageFault::Damaged;
        Correct(reader);
        return reader;
    }

private:
    // The header and the music's length: H + 60 bytes, which must leave room for the link's length, at least.
    bool ReadHeader(PackageReader& reader)
    {
        const std::int64_t at = reader.headerOffset_;
        headerAt_ = at;
        if (at < 0 || at + kHeaderSize + 2 * kIntegerSize > size_ - kTrailerSize)
            return false;
        std::array<std::byte, kHeaderSize + kIntegerSize> bytes{};
        if (!ReadAt(fd_, at, bytes))
            return false;
        ByteCursor cursor(bytes);
        const auto flag = [&] { return *cursor.Int() != 0; };
        PackageHeader& header = reader.header_;
        header.count = *cursor.Int();
        header.showNames = flag();
        header.soundsPresent = flag();
        header.picturesIncluded = flag();
        header.maxWidth = *cursor.Int();
        header.maxHeight = *cursor.Int();
        header.thumbnailsIncluded = flag();
        header.thumbnailBox = *cursor.Int();
        const std::int32_t thumbnailHeight = *cursor.Int();
        header.delayMs = *cursor.Int();
        header.fieldCount = *cursor.Int();
        header.fieldZeroIndex = *cursor.Int();
        header.midiIncluded = flag();
        header.linkButton = flag();
        midiLength_ = *cursor.Int();
        return HeaderIsSane(header, thumbnailHeight);
    }

    bool HeaderIsSane(const PackageHeader& header, std::int32_t thumbnailHeight)
    {
        directoryOffset_ = size_ - kTrailerSize - std::int64_t{header.count} * kEntrySize;
        const bool boxIsKnown =
            std::ranges::find(kThumbnailBoxes, header.thumbnailBox) != kThumbnailBoxes.end();
        return header.count >= 0 && directoryOffset_ >= headerAt_ + kHeaderSize + 2 * kIntegerSize &&
               header.maxWidth >= 0 && header.maxHeight >= 0 && header.delayMs >= 0 &&
               header.fieldCount >= 0 && header.fieldCount <= kMostFields && header.fieldZeroIndex >= -1 &&
               header.fieldZeroIndex < header.fieldCount &&
               (!header.thumbnailsIncluded || (boxIsKnown && thumbnailHeight == header.thumbnailBox)) &&
               midiLength_ >= 0;
    }

    // The music in one read, then the link, the field names and the directory in another.
    bool ReadTail(PackageReader& reader)
    {
        const std::int64_t midiAt = reader.headerOffset_ + kHeaderSize + kIntegerSize;
        const std::int64_t restAt = midiAt + midiLength_;
        if (restAt + kIntegerSize > directoryOffset_)
            return false;
        reader.midi_.resize(static_cast<std::size_t>(midiLength_));
        std::vector<std::byte> rest(static_cast<std::size_t>(size_ - kTrailerSize - restAt));
        if (!ReadAt(fd_, midiAt, reader.midi_) || !ReadAt(fd_, restAt, rest))
            return false;

        ByteCursor cursor(rest);
        const auto link = cursor.Text();
        if (!link)
            return false;
        reader.link_ = *link;
        for (int i = 0; i < reader.header_.fieldCount; ++i) {
            const auto name = cursor.Text();
            if (!name)
                return false;
            reader.fieldNames_.push_back(*name);
        }
        if (restAt + static_cast<std::int64_t>(cursor.Position()) != directoryOffset_)
            return false;
        reader.entries_.reserve(static_cast<std::size_t>(reader.header_.count));
        for (std::int32_t i = 0; i < reader.header_.count; ++i) {
            const auto next = [&] { return std::int64_t{*cursor.Int()}; };
            DirectoryEntry entry;
            entry.textOffset = next();
            entry.thumbnail = {next(), next()};
            entry.picture = {next(), next()};
            entry.sound = {next(), next()};
            reader.entries_.push_back(entry);
        }
        return true;
    }

    // Every record lies between the first one and the header.
    bool CheckEntries(const PackageReader& reader) const
    {
        if (reader.entries_.empty())
            return true;
        const std::int64_t first = reader.entries_.front().textOffset;
        const std::int64_t end = reader.headerOffset_;
        const auto inside = [&](ByteRange range) {
            return (range.offset == 0 && range.length == 0) ||
                   (range.length > 0 && range.offset >= first && range.offset <= end - range.length);
        };
        const PackageHeader& header = reader.header_;
        return first > 0 && std::ranges::all_of(reader.entries_, [&](const DirectoryEntry& entry) {
                   return entry.textOffset >= first && entry.textOffset <= end - kIntegerSize &&
                          inside(entry.thumbnail) && inside(entry.picture) && inside(entry.sound) &&
                          (!header.picturesIncluded || !entry.picture.empty()) &&
                          (!header.thumbnailsIncluded || !entry.thumbnail.empty());
               });
    }

    static void Correct(PackageReader& reader)
    {
        PackageHeader& header = reader.header_;
        header.delayMs = std::max(header.delayMs, 1);
        header.midiIncluded = header.midiIncluded && !reader.midi_.empty();
        header.linkButton = header.linkButton && !reader.link_.empty();
    }

    int fd_;
    std::int64_t size_;
    std::int64_t headerAt_ = 0;
    std::int64_t directoryOffset_ = 0;
    std::int32_t midiLength_ = 0;
};

std::variant<PackageReader, PackageFault> PackageReader::Open(int fd, std::int64_t size)
{
    return PackageParser(fd, size).Parse();
}

std::optional<std::string> PackageReader::ReadText(std::int64_t& offset) const
{
    std::array<std::byte, kIntegerSize> length{};
    if (offset > headerOffset_ - kIntegerSize || !ReadAt(fd_, offset, length))
        return std::nullopt;
    const std::int32_t count = ReadInt32(length);
    offset += kIntegerSize;
    if (count < 0 || count > headerOffset_ - offset)
        return std::nullopt;
    std::string text(static_cast<std::size_t>(count), '\0');
    if (!ReadAt(fd_, offset, std::as_writable_bytes(std::span(text))))
        return std::nullopt;
    offset += count;
    return text;
}

std::optional<RecordTexts> PackageReader::Texts(std::size_t index) const
{
    if (index >= entries_.size())
        return std::nullopt;
    std::int64_t offset = entries_[index].textOffset;
    RecordTexts texts;
    auto name = ReadText(offset);
    if (!name)
        return std::nullopt;
    texts.name = std::move(*name);
    for (int i = 0; i < header_.fieldCount; ++i) {
        auto field = ReadText(offset);
        if (!field)
            return std::nullopt;
        texts.fields.push_back(std::move(*field));
    }
    return texts;
}

std::optional<std::vector<std::byte>> PackageReader::Read(ByteRange range) const
{
    if (range.length < 0 || range.offset < 0 || range.offset > headerOffset_ - range.length)
        return std::nullopt;
    std::vector<std::byte> bytes(static_cast<std::size_t>(range.length));
    if (!ReadAt(fd_, range.offset, bytes))
        return std::nullopt;
    return bytes;
}

} // namespace tessaly::player
