#include "shared/picture/color_text.h"

#include "resources/strings/color_depths.h"
#include "shared/picture/format_table.h"
#include "shared/support/resource_library.h"

namespace tessaly {

QString GetColorText(int bitsPerPixel, imaging::Format format)
{
    constexpr int kGrayscaleDepth = 8;
    constexpr std::array<StringId, kPicDepths.size()> kTexts{
        ids::BlackAndWhite, ids::Colors2Bit,  ids::Colors3Bit, ids::Colors4Bit,
        ids::Colors5Bit,    ids::Colors6Bit,  ids::Colors7Bit, ids::Colors8Bit,
        ids::Colors16Bit,   ids::Colors24Bit, ids::Colors32Bit};

    if (bitsPerPixel == kGrayscaleDepth && IsJpegFamily(format))
        return LoadString(ids::Grayscale256);
    const int index = DepthToIndex(bitsPerPixel);
    return LoadString(index < 0 ? ids::ColorsUnknown : kTexts.at(index));
}

bool IsJpegFamily(imaging::Format format)
{
    using enum imaging::Format;
    static const QList formats{Jpeg444, TiffJpeg444, Jpeg420, TiffJpeg420, Jpeg, TiffJpeg, ExifJpeg};
    return formats.contains(format);
}

} // namespace tessaly
