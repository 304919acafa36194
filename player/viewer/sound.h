#pragma once

// Sounds played from memory: WAV (PCM) and MIDI, through ALSA when the desktop has it. Without ALSA, or
// without a device that opens, there is no wave device and the viewers offer no sound.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace tessaly::viewer {

/// Whether a sound can be heard at all: ALSA loads and its default device opens.
bool HasWaveDevice();

struct PcmSound {
    unsigned rate = 0;
    unsigned channels = 0;
    std::vector<int16_t> samples; ///< interleaved
};

/// PCM of a RIFF WAVE file of 8 or 16 bits; nothing for anything else.
std::optional<PcmSound> ReadWave(std::span<const uint8_t> bytes);
bool IsMidi(std::span<const uint8_t> bytes);

class SoundPlayer {
public:
    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer();

    /// Stops what plays, then plays `bytes` (copied), once or over and over. Unplayable bytes stay silent.
    void Play(std::span<const uint8_t> bytes, bool repeat);
    void Stop();
    bool IsPlaying() const { return m_playing; }

private:
    void Run(std::vector<uint8_t> bytes, bool repeat);

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_playing{false};
};

} // namespace tessaly::viewer
