#include "platform/imaging/coders/rare/single_format_coder.h"

namespace tessaly::imaging {
namespace {

constexpr QByteArrayView kPlainSignature("DanM");
constexpr QByteArrayView kPackedSignature("LinS");
constexpr int kHeaderSize = 32;
constexpr int kLongestRun = 255;
constexpr int kMostPixelsPerByte = 8192;

/// Zero for a sound header.
int HeaderChecksum(QByteArrayView file)
{
    return XorOfWords(file.first(kHeaderSize));
}

/// What the runs leave out is white.
QByteArray ExpandRow(ByteReader in, qint64 stride)
{
    QByteArray row;
    while (in.Remaining() > 0 && row.size() < stride) {
        if (const int literals = in.U8(); literals > 0) {
            row.append(in.Bytes(literals));
        } else {
            const int repeats = in.U8();
            row.append(repeats, in.Bytes(1).front());
        }
    }
    return row.leftJustified(stride, '\xFF');
}

class MsPaint final : public SingleFormatCoder {
public:
    MsPaint() : SingleFormatCoder(Format::MsPaint, "MSP", {1}) {}

    bool Recognizes(QByteArrayView file) const override
    {
        return file.size() >= kHeaderSize &&
               (file.startsWith(kPlainSignature) || file.startsWith(kPackedSignature)) &&
               HeaderChecksum(file) == 0;
    }

    FileInfo ReadInfo(QByteArrayView file) const override
    {
        ByteReader in(file);
        const int width = in.Seek(4).U16();
        return Info(CheckedSize(width, in.U16()), 1, file.startsWith(kPackedSignature) ? "RLE" : "None");
    }

    Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const override
    {
        const QSize size = ReadInfo(file).size;
        const bool packed = file.startsWith(kPackedSignature);
        CheckPlausible(size, file.size(), packed ? kMostPixelsPerByte : 8);
        ByteReader in(file);
        ByteReader lengths(in.Seek(kHeaderSize).Bytes(packed ? size.height() * 2 : 0));
        const qint64 stride = RowBytes(size.width(), 1);
        Bitmap bitmap = MonochromeBitmap(size, Ink::Zero);
        ForEachRow(bitmap, options.progress, [&](int y) {
            if (packed)
                UnpackRow(ExpandRow(ByteReader(in.Bytes(lengths.U16())), stride), bitmap, y);
            else
                UnpackRow(in.Bytes(stride), bitmap, y);
        });
        return bitmap;
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        const auto [width, height] = bitmap.Size();
        ByteWriter out;
        out.Bytes(kPackedSignature).U16(width).U16(height);
        out.U16(1).U16(1).U16(1).U16(1).U16(width).U16(height).U16(0).U16(
            0); // square pixels, on screen and paper
        out.U16(XorOfWords(out.Written())).Zeros(6);

        ByteWriter rows;
        ForEachRow(bitmap, options.progress, [&](int y) {
            const qint64 start = rows.Size();
            ForEachRun(PackMonochromeRow(bitmap, y, Ink::Zero), kLongestRun,
                       [&](QByteArrayView bytes, bool isRun) {
                           rows.Zeros(isRun).U8(bytes.size()).Bytes(isRun ? bytes.first(1) : bytes);
                       });
            out.U16(rows.Size() - start);
        });
        return out.Bytes(rows.Written()).Take();
    }
};

} // namespace

const Coder& MsPaintCoder()
{
    static const MsPaint coder;
    return coder;
}

} // namespace tessaly::imaging
