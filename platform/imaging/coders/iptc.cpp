#include "platform/imaging/coders/iptc.h"

#include "platform/imaging/coders/bytes.h"

#include <algorithm>
#include <array>

namespace tessaly::imaging::iptc {
namespace {

enum class Resource : std::uint16_t {
    Records = 0x0404,
    CopyrightFlag = 0x040A,
    CopyrightUrl = 0x040B,
    RecordsDigest = 0x0425,
};

constexpr std::array kDescriptive{Resource::Records, Resource::CopyrightFlag, Resource::CopyrightUrl,
                                  Resource::RecordsDigest};
constexpr int kSignatureSize = 4;

} // namespace

QByteArray ForNewPixels(QByteArrayView resources)
{
    ByteWriter kept;
    try {
        for (ByteReader in(resources, std::endian::big); in.Remaining() > 0; in.Skip(in.Position() % 2)) {
            const qint64 start = in.Position();
            const auto resource = static_cast<Resource>(in.Skip(kSignatureSize).U16());
            const int nameLength = in.U8();
            in.Skip(nameLength).Skip(1 - nameLength % 2);
            in.Skip(in.U32());
            if (std::ranges::count(kDescriptive, resource) > 0)
                kept.Bytes(resources.sliced(start, in.Position() - start)).PadToEven();
        }
    } catch (const Failure&) {
        // The list ends here.
    }
    return kept.Take();
}

} // namespace tessaly::imaging::iptc
