#pragma once

// Files as the viewers need them: read whole and copied safely.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaly::viewer {

/// Nothing for what can't be opened or read, and for anything but a regular file.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

enum class CopyResult { Copied, SourceUnreadable, TargetUnwritable };

/// Writes a new file beside `target` and renames it over the target only once it is complete, so a failed
/// copy leaves the target as it was, and copying a file onto itself keeps it whole.
CopyResult CopyFileSafely(const std::string& source, const std::string& target);

/// The folder of the running program, with a trailing '/'.
std::string ProgramFolder();

/// The last part of a path.
std::string FileName(const std::string& path);

} // namespace tessaly::viewer
