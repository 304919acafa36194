#pragma once
// The package's integers, read from and written to byte buffers.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessaly::player {

inline std::int32_t ReadInt32(std::span<const std::byte> bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t{std::to_integer<std::uint8_t>(bytes[i])} << (8 * i);
    return static_cast<std::int32_t>(value);
}

inline void AppendInt32(std::vector<std::byte>& out, std::int64_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::byte>((bits >> (8 * i)) & 0xFF));
}

} // namespace tessaly::player
