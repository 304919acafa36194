#include "player/viewer/sound.h"

#include <cstring>

namespace tessaly::viewer {
namespace {

constexpr uint16_t kPcmFormat = 1;
constexpr unsigned kMostChannels = 8;

uint32_t U32(const uint8_t* p)
{
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

} // namespace

bool IsMidi(std::span<const uint8_t> bytes)
{
    return (bytes.size() >= 4 && std::memcmp(bytes.data(), "MThd", 4) == 0) ||
           (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
            std::memcmp(bytes.data() + 8, "RMID", 4) == 0);
}

std::optional<PcmSound> ReadWave(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    PcmSound sound;
    unsigned bits = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = std::min<size_t>(U32(chunk + 4), bytes.size() - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (U16(chunk + 8) != kPcmFormat)
                return std::nullopt;
            sound.channels = U16(chunk + 10);
            sound.rate = U32(chunk + 12);
            bits = U16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0 && sound.channels > 0) {
            if (sound.channels > kMostChannels || sound.rate == 0 || (bits != 8 && bits != 16))
                return std::nullopt;
            const uint8_t* data = chunk + 8;
            if (bits == 8) {
                for (size_t i = 0; i < size; ++i)
                    sound.samples.push_back(static_cast<int16_t>((data[i] - 128) << 8));
            } else {
                for (size_t i = 0; i + 1 < size; i += 2)
                    sound.samples.push_back(static_cast<int16_t>(U16(data + i)));
            }
            sound.samples.resize(sound.samples.size() / sound.channels * sound.channels);
            return sound;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace tessaly::viewer
