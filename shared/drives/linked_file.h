#pragma once

#include <QString>

#include <cstdint>

namespace tessaly {

using VolumeSerial = std::uint32_t;

/// In a link: the volume is not known. In a search: any volume will do.
inline constexpr VolumeSerial kAnyVolume = 0xFFFFFFFF;

/// Where a picture's file lies, and on which disk.
struct LinkedFile {
    QString path;
    VolumeSerial serial = kAnyVolume;
    QString label;

    bool operator==(const LinkedFile&) const = default;
};

} // namespace tessaly
