#include "shared/picture/crc32.h"

#include <zlib.h>

namespace tessaly {

std::uint32_t Crc32(QByteArrayView bytes)
{
    return static_cast<std::uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<z_size_t>(bytes.size())));
}

} // namespace tessaly
