#pragma once
// Writes a portable player package: the player program, one record per picture, then the tail. The package
// grows in a temporary file beside its target, which only a finished package replaces; an unfinished one is
// removed, so no file without a directory is ever left behind.

#include "player/package/package_layout.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace tessaly::player {

/// One picture's record. Texts are UTF-8; absent parts are empty.
struct PictureRecord {
    std::string name;
    std::vector<std::string> fieldTexts; // one per field name, or none when the package has no fields
    std::span<const std::byte> thumbnail;
    std::span<const std::byte> picture;
    std::span<const std::byte> sound;
};

/// What follows the records, known before the first record is written.
struct PackageTail {
    /// The writer fills in the count and the field count, and clears `soundsPresent` when no record had a
    /// sound.
    PackageHeader header;
    std::vector<std::byte> midi; // empty when none was chosen or it could not be read
    std::string link;
    std::vector<std::string> fieldNames;
};

struct WriterLimits {
    /// The user's limit, in bytes; like the records' offsets, it leaves out the tail.
    std::optional<std::int64_t> sizeLimit;
    /// The largest file the format's offsets can describe, tail included.
    std::int64_t largestPackage = kLargestPackage;
};

/// How the package's bytes divide, for the maker's report. The directory counts with none of them.
struct PackageTotals {
    std::int64_t pictures = 0; // thumbnails and pictures
    std::int64_t text = 0;     // names and field texts with their lengths, header, field names, trailer
    std::int64_t sounds = 0;   // sounds, the music with its length, the link with its length
    int soundCount = 0;
};

enum class AppendResult {
    Appended,
    OverSizeLimit,      // the record would pass the user's limit: nothing was written
    OverLargestPackage, // the package would grow too large for its offsets: nothing was written
    Failed,             // see Error(); the package can't be finished
};

class PackageWriter {
public:
    PackageWriter(std::filesystem::path target, PackageTail tail, WriterLimits limits = {});
    ~PackageWriter();
    PackageWriter(const PackageWriter&) = delete;
    PackageWriter& operator=(const PackageWriter&) = delete;

    /// Creates the temporary file, readable by its owner alone, and writes the player program into it.
    /// Refuses (errc::invalid_argument) a tail whose header the player would refuse: more than nine fields, a
    /// field-0 index outside them, an unknown thumbnail box, or a negative size limit or delay.
    bool Start(std::span<const std::byte> player);
    /// A record must have one text for each field name, and the thumbnail and picture the header says are
    /// included, else it fails with errc::invalid_argument.
    AppendResult Append(const PictureRecord& record);
    /// Writes the tail and puts the package in place of the target, as a program of its owner's. Refuses a
    /// package without records (errc::invalid_argument).
    bool Finish();
    /// Removes the temporary file: a cancelled build.
    void Abandon();

    std::error_code Error() const { return error_; }
    int RecordCount() const { return static_cast<int>(entries_.size()); }
    std::int64_t Size() const { return offset_; }
    /// Of the records written, and once finished of the tail too.
    const PackageTotals& Totals() const { return totals_; }

private:
    std::int64_t FixedTailSize() const;
    std::vector<std::byte> EncodeTail() const;
    bool Fail(std::error_code error);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    PackageTail tail_;
    WriterLimits limits_;
    int fd_ = -1;
    std::int64_t offset_ = 0;
    std::vector<DirectoryEntry> entries_;
    PackageTotals totals_;
    std::error_code error_;
};

} // namespace tessaly::player
