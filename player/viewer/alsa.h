#pragma once

// The few calls of ALSA the viewers make, loaded when first wanted: the programs start without it.

#include <cstdint>

namespace tessaly::viewer::alsa {

struct Pcm;

struct Calls {
    int (*open)(Pcm** pcm, const char* name, int stream, int mode) = nullptr;
    int (*setParams)(Pcm* pcm, int format, int access, unsigned channels, unsigned rate, int resample,
                     unsigned latencyUs) = nullptr;
    long (*writeFrames)(Pcm* pcm, const void* buffer, unsigned long frames) = nullptr;
    int (*recover)(Pcm* pcm, int error, int silent) = nullptr;
    int (*drain)(Pcm* pcm) = nullptr;
    int (*drop)(Pcm* pcm) = nullptr;
    int (*close)(Pcm* pcm) = nullptr;
};

/// Nothing when the library is missing or lacks a call.
const Calls* Load();

inline constexpr int kPlayback = 0;
inline constexpr int kNonBlocking = 1;
inline constexpr int kSigned16LittleEndian = 2;
inline constexpr int kInterleaved = 3;
inline constexpr unsigned kLatencyUs = 200000;

} // namespace tessaly::viewer::alsa
