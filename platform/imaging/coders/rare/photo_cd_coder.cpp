#include "platform/imaging/coders/rare/magick.h"
#include "platform/imaging/coders/rare/single_format_coder.h"

namespace tessaly::imaging {
namespace {

constexpr int kSignatureOffset = 0x800;
constexpr int kAttributesField = 0xE02;
constexpr int kSidewaysFlag = 1;

struct Resolution {
    int number;
    QSize size;
    qint64 end; ///< of its pixels in the file
};

/// In order of preference. The smallest resolution is made from number 1, and the two largest are stored as
/// differences to number 3, so a file that lacks these three holds none of the others.
constexpr std::array kResolutions{
    Resolution{3, {768, 512}, 0xC0000},
    Resolution{2, {384, 256}, 0x2F800},
    Resolution{1, {192, 128}, 0x0B000},
};

const Resolution& ResolutionOf(QByteArrayView file)
{
    const auto found =
        std::ranges::find_if(kResolutions, [&](const auto& one) { return one.end <= file.size(); });
    RequireIntact(found != kResolutions.end());
    return *found;
}

class PhotoCd final : public SingleFormatCoder {
public:
    PhotoCd() : SingleFormatCoder(Format::PhotoCd, "PCD", {}, InfoNeeds::WholeFile) {}

    bool Recognizes(QByteArrayView file) const override
    {
        return file.size() > kSignatureOffset && file.sliced(kSignatureOffset).startsWith("PCD_IPI");
    }

    FileInfo ReadInfo(QByteArrayView file) const override
    {
        const QSize size = ResolutionOf(file).size;
        return Info(file[kAttributesField] & kSidewaysFlag ? size.transposed() : size, 24, "None");
    }

    Bitmap Decode(QByteArrayView file, const DecodeOptions&) const override
    {
        // The library reads a little beyond the pixels.
        const Resolution& resolution = ResolutionOf(file);
        const QByteArray padded = file.first(resolution.end).toByteArray().append(kSignatureOffset, '\0');
        return DecodeWithMagick(padded, ReadInfo(file), {.coder = "PCD", .scene = resolution.number});
    }
};

} // namespace

const Coder& PhotoCdCoder()
{
    static const PhotoCd coder;
    return coder;
}

} // namespace tessaly::imaging
