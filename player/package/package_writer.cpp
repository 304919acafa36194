#include "player/package/package_writer.h"

#include "player/package/file_access.h"
#include "player/package/little_endian.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tessaly::player {
namespace {

constexpr mode_t kOwnersProgram = S_IRWXU;

std::int64_t TextSize(const std::string& text)
{
    return kIntegerSize + static_cast<std::int64_t>(text.size());
}

void AppendText(std::vector<std::byte>& out, const std::string& text)
{
    AppendInt32(out, static_cast<std::int64_t>(text.size()));
    const auto bytes = std::as_bytes(std::span(text));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

std::int64_t Length(std::span<const std::byte> bytes)
{
    return static_cast<std::int64_t>(bytes.size());
}

bool HeaderIsWritable(const PackageTail& tail)
{
    const auto fields = static_cast<std::int64_t>(tail.fieldNames.size());
    const PackageHeader& header = tail.header;
    return fields <= kMostFields && header.fieldZeroIndex >= -1 && header.fieldZeroIndex < fields &&
           header.maxWidth >= 0 && header.maxHeight >= 0 && header.delayMs >= 0 &&
           (!header.thumbnailsIncluded ||
            std::ranges::find(kThumbnailBoxes, header.thumbnailBox) != kThumbnailBoxes.end());
}

std::error_code LastError()
{
    return {errno, std::generic_category()};
}

} // namespace

PackageWriter::PackageWriter(std::filesystem::path target, PackageTail tail, WriterLimits limits)
    : target_(std::move(target)), tail_(std::move(tail)), limits_(limits)
{
}

PackageWriter::~PackageWriter()
{
    Abandon();
}

bool PackageWriter::Start(std::span<const std::byte> player)
{
    if (!HeaderIsWritable(tail_))
        return Fail(std::make_error_code(std::errc::invalid_argument));
    std::string name = (target_.parent_path() / ("." + target_.filename().string() + ".XXXXXX")).string();
    fd_ = ::mkostemp(name.data(), O_CLOEXEC); // exclusive, and readable by the owner alone
    if (fd_ < 0)
        return Fail(LastError());
    temporary_ = name;
    if (Length(player) > limits_.largestPackage)
        return Fail(std::make_error_code(std::errc::file_too_large));
    if (!WriteAll(fd_, player))
        return Fail(LastError());
    offset_ = Length(player);
    return true;
}

std::int64_t PackageWriter::FixedTailSize() const
{
    std::int64_t size = kHeaderSize + kIntegerSize + Length(tail_.midi) + TextSize(tail_.link) + kTrailerSize;
    for (const std::string& name : tail_.fieldNames)
        size += TextSize(name);
    return size;
}

AppendResult PackageWriter::Append(const PictureRecord& record)
{
    if (fd_ < 0 || error_)
        return AppendResult::Failed;
    // The player refuses a package whose records lack the parts its header promises.
    const PackageHeader& header = tail_.header;
    if (record.fieldTexts.size() != tail_.fieldNames.size() ||
        (header.picturesIncluded && record.picture.empty()) ||
        (header.thumbnailsIncluded && record.thumbnail.empty())) {
        Fail(std::make_error_code(std::errc::invalid_argument));
        return AppendResult::Failed;
    }
    std::vector<std::byte> texts;
    AppendText(texts, record.name);
    for (const std::string& field : record.fieldTexts)
        AppendText(texts, field);

    const std::int64_t recordSize =
        Length(texts) + Length(record.thumbnail) + Length(record.picture) + Length(record.sound);
    const std::int64_t directorySize = kEntrySize * (RecordCount() + 1);
    if (limits_.sizeLimit && *limits_.sizeLimit < offset_ + recordSize + directorySize)
        return AppendResult::OverSizeLimit;
    if (offset_ + recordSize + directorySize + FixedTailSize() > limits_.largestPackage)
        return AppendResult::OverLargestPackage;

    DirectoryEntry entry{.textOffset = offset_};
    std::int64_t at = offset_ + Length(texts);
    const auto place = [&](std::span<const std::byte> part) {
        const ByteRange range = part.empty() ? ByteRange{} : ByteRange{at, Length(part)};
        at += Length(part);
        return range;
    };
    entry.thumbnail = place(record.thumbnail);
    entry.picture = place(record.picture);
    entry.sound = place(record.sound);
    for (const auto part :
         {std::span<const std::byte>(texts), record.thumbnail, record.picture, record.sound}) {
        if (!WriteAll(fd_, part)) {
            Fail(LastError());
            return AppendResult::Failed;
        }
    }
    offset_ = at;
    entries_.push_back(entry);
    totals_.pictures += Length(record.thumbnail) + Length(record.picture);
    totals_.text += Length(texts);
    totals_.sounds += Length(record.sound);
    totals_.soundCount += record.sound.empty() ? 0 : 1;
    return AppendResult::Appended;
}

std::vector<std::byte> PackageWriter::EncodeTail() const
{
    PackageHeader header = tail_.header;
    header.count = RecordCount();
    header.soundsPresent = header.soundsPresent && totals_.soundCount > 0;
    header.fieldCount = static_cast<std::int32_t>(tail_.fieldNames.size());

    std::vector<std::byte> out;
    for (const std::int64_t value :
         {std::int64_t{header.count}, std::int64_t{header.showNames}, std::int64_t{header.soundsPresent},
          std::int64_t{header.picturesIncluded}, std::int64_t{header.maxWidth},
          std::int64_t{header.maxHeight}, std::int64_t{header.thumbnailsIncluded},
          std::int64_t{header.thumbnailBox}, std::int64_t{header.thumbnailBox}, std::int64_t{header.delayMs},
          std::int64_t{header.fieldCount}, std::int64_t{header.fieldZeroIndex},
          std::int64_t{header.midiIncluded}, std::int64_t{header.linkButton}})
        AppendInt32(out, value);
    AppendInt32(out, Length(tail_.midi));
    out.insert(out.end(), tail_.midi.begin(), tail_.midi.end());
    AppendText(out, tail_.link);
    for (const std::string& name : tail_.fieldNames)
        AppendText(out, name);
    for (const DirectoryEntry& entry : entries_) {
        for (const std::int64_t value :
             {entry.textOffset, entry.thumbnail.offset, entry.thumbnail.length, entry.picture.offset,
              entry.picture.length, entry.sound.offset, entry.sound.length})
            AppendInt32(out, value);
    }
    AppendInt32(out, offset_);
    const auto mark = std::as_bytes(std::span(kTrailerMark));
    out.insert(out.end(), mark.begin(), mark.end());
    return out;
}

bool PackageWriter::Finish()
{
    if (fd_ < 0 || error_)
        return false;
    if (entries_.empty())
        return Fail(std::make_error_code(std::errc::invalid_argument));
    const std::vector<std::byte> tail = EncodeTail();
    if (!WriteAll(fd_, tail) || ::fchmod(fd_, kOwnersProgram) != 0 || ::fdatasync(fd_) != 0)
        return Fail(LastError());
    if (::close(std::exchange(fd_, -1)) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0)
        return Fail(LastError());
    temporary_.clear();
    offset_ += Length(tail);
    const std::int64_t sounds = kIntegerSize + Length(tail_.midi) + TextSize(tail_.link);
    totals_.sounds += sounds;
    totals_.text += Length(tail) - sounds - kEntrySize * RecordCount();
    return true;
}

void PackageWriter::Abandon()
{
    if (fd_ >= 0)
        ::close(std::exchange(fd_, -1));
    if (!temporary_.empty())
        ::unlink(std::exchange(temporary_, {}).c_str());
}

bool PackageWriter::Fail(std::error_code error)
{
    error_ = error;
    Abandon();
    return false;
}

} // namespace tessaly::player
