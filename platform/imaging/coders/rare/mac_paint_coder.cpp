#include "platform/imaging/coders/rare/single_format_coder.h"
#include "platform/imaging/depth.h"
#include "platform/imaging/transform.h"

namespace tessaly::imaging {
namespace {

constexpr QSize kPageSize(576, 720);
constexpr int kStride = kPageSize.width() / 8;
constexpr int kHeaderSize = 512;
constexpr int kWrapperSize = 128;
constexpr int kWrapperTypeField = 65;
constexpr int kProbedRows = 20;

/// Files that left a Macintosh often come in a MacBinary wrapper.
ByteReader Unwrapped(QByteArrayView file)
{
    const bool wrapped =
        file.size() > kWrapperSize && file[0] == 0 && file.sliced(kWrapperTypeField).startsWith("PNTG");
    return ByteReader(file.sliced(wrapped ? kWrapperSize : 0), std::endian::big);
}

/// The page has one size. A larger picture is made to fit rather than cut off.
Bitmap FittedToPage(const Bitmap& bitmap)
{
    if (bitmap.Size().boundedTo(kPageSize) == bitmap.Size())
        return bitmap;
    const QSize size = bitmap.Size().scaled(kPageSize, Qt::KeepAspectRatio).expandedTo({1, 1});
    return ConvertDepth(Resample(bitmap, size), 1, {.dither = true});
}

/// Only unpacking its rows tells such a file from others, which leaves Magick++ nothing to do.
class MacPaint final : public SingleFormatCoder {
public:
    MacPaint() : SingleFormatCoder(Format::MacPaint, "MAC", {1}) {}

    bool Recognizes(QByteArrayView file) const override
    try {
        ByteReader in = Unwrapped(file);
        const std::uint32_t version = in.U32();
        if (version != 0 && version != 2 && version != 3)
            return false;
        in.Seek(kHeaderSize);
        for (int y = 0; y < kProbedRows; ++y) {
            // A file of zeros would unpack, at two bytes for each.
            const qint64 start = in.Position();
            FromPackBitsRuns(in, kStride);
            if (in.Position() - start >= 2 * kStride)
                return false;
        }
        return true;
    } catch (const Failure&) {
        return false;
    }

    FileInfo ReadInfo(QByteArrayView) const override { return Info(kPageSize, 1, "RLE"); }

    Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const override
    {
        ByteReader in = Unwrapped(file).Seek(kHeaderSize);
        Bitmap bitmap = MonochromeBitmap(kPageSize, Ink::One);
        ForEachRow(bitmap, options.progress,
                   [&](int y) { UnpackRow(FromPackBitsRuns(in, kStride), bitmap, y); });
        return bitmap;
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions&) const override
    {
        const Bitmap fitted = FittedToPage(bitmap);
        ByteWriter out;
        out.Zeros(kHeaderSize);
        for (int y = 0; y < kPageSize.height(); ++y) {
            const QByteArray row =
                y < fitted.Height() ? PackMonochromeRow(fitted, y, Ink::One) : QByteArray();
            out.Bytes(ToPackBitsRuns(row.leftJustified(kStride, '\0')));
        }
        return out.Take();
    }
};

} // namespace

const Coder& MacPaintCoder()
{
    static const MacPaint coder;
    return coder;
}

} // namespace tessaly::imaging
