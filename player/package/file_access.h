#pragma once
// Whole reads and writes on a file descriptor, retried when a signal cuts them short.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tessaly::player {

/// Fills `out` from `offset`; false on an error or the end of the file.
bool ReadAt(int fd, std::int64_t offset, std::span<std::byte> out);

/// Writes all of `bytes` at the file's current position; false with errno set on an error.
bool WriteAll(int fd, std::span<const std::byte> bytes);

} // namespace tessaly::player
