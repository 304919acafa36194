#pragma once

// Files as the viewers need them: read whole and copied safely.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaly::viewer {

/// The largest picture or sound that the viewers read, far beyond any photo or background music. A larger
/// file would take its size in memory before it could be refused.
inline constexpr std::uint64_t kLargestReadFile = std::uint64_t{512} << 20;

/// Nothing for what can't be opened or read, for anything but a regular file, and for a file larger than
/// kLargestReadFile, which is refused unread.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

enum class CopyResult { Copied, SourceUnreadable, TargetUnwritable };

/// Writes a new file beside `target` and renames it over the target only once it is complete, so a failed
/// copy leaves the target as it was, and copying a file onto itself keeps it whole.
CopyResult CopyFileSafely(const std::string& source, const std::string& target);

/// A new file beside `target` that takes the target's place only when Commit() is called; until then the
/// target stays as it was, and a file never committed is removed. A link is followed: the file it names is
/// replaced and the link stays.
class ReplacingFile {
public:
    explicit ReplacingFile(const std::string& target);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    /// The new file's descriptor, -1 when it couldn't be made.
    int Descriptor() const { return m_fd; }
    /// Gives the new file the target's permissions, or a new file's, stores it and puts it in the target's
    /// place; false when any step fails, and the target is left as it was.
    bool Commit();

private:
    std::string m_target;
    std::string m_temporary;
    int m_fd = -1;
    bool m_committed = false;
};

/// Whether the file is larger than kLargestReadFile.
bool IsTooLargeToRead(const std::string& path);

/// The folder of the running program, with a trailing '/'.
std::string ProgramFolder();

/// The last part of a path.
std::string FileName(const std::string& path);

} // namespace tessaly::viewer
