#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace tessaly {

/// The CRC-32 of ISO 3309 and IEEE 802.3.
std::uint32_t Crc32(QByteArrayView bytes);

} // namespace tessaly
