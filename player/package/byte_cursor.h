#pragma once
// Walks a buffer of integers and length-prefixed texts; each step fails rather than pass the buffer's end.

#include "player/package/little_endian.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tessaly::player {

class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::byte> bytes) : bytes_(bytes) {}

    std::size_t Position() const { return position_; }
    std::size_t Left() const { return bytes_.size() - position_; }

    std::optional<std::int32_t> Int()
    {
        if (Left() < sizeof(std::int32_t))
            return std::nullopt;
        const std::int32_t value = ReadInt32(bytes_.subspan(position_));
        position_ += sizeof(std::int32_t);
        return value;
    }

    std::optional<std::string> Text()
    {
        const auto length = Int();
        if (!length || *length < 0 || static_cast<std::size_t>(*length) > Left())
            return std::nullopt;
        const auto* first = reinterpret_cast<const char*>(bytes_.data() + position_);
        position_ += static_cast<std::size_t>(*length);
        return std::string(first, static_cast<std::size_t>(*length));
    }

private:
    std::span<const std::byte> bytes_;
    std::size_t position_ = 0;
};

} // namespace tessaly::player
