#include "platform/imaging/coders/rare/single_format_coder.h"

namespace tessaly::imaging {
namespace {

constexpr int kHeaderWords = 8;
constexpr int kMostHeaderWords = 11 + 3 * 256;
constexpr int kMicronsPerPixel = 85;
constexpr int kPatternRun = 0x00;
constexpr int kLiterals = 0x80;
constexpr int kBlackRunFlag = 0x80;
constexpr int kLongestRun = 0x7F;
constexpr QByteArrayView kRowRepeat("\0\0\xFF", 3);
constexpr int kMostPixelsPerByte = 1 << 16;

struct Header {
    explicit Header(ByteReader in)
        : version(in.U16()), words(in.U16()), planes(in.U16()), patternLength(in.U16()), pixelWidth(in.U16()),
          pixelHeight(in.U16()), width(in.U16()), height(in.U16())
    {
    }

    bool IsConsistent() const
    {
        return version == 1 && words >= kHeaderWords && words <= kMostHeaderWords && planes >= 1 &&
               planes <= 8 && patternLength >= 1 && patternLength <= 8 && pixelWidth > 0 && pixelHeight > 0 &&
               width > 0 && height > 0;
    }

    int version, words, planes, patternLength, pixelWidth, pixelHeight, width, height;
};

QByteArray ExpandRow(ByteReader& in, qint64 stride, int patternLength)
{
    QByteArray row;
    while (row.size() < stride) {
        const int code = in.U8();
        if (code == kPatternRun) {
            const int repeats = in.U8();
            row.append(in.Bytes(patternLength).toByteArray().repeated(repeats));
        } else if (code == kLiterals) {
            row.append(in.Bytes(in.U8()));
        } else {
            row.append(code & kLongestRun, code & kBlackRunFlag ? '\xFF' : '\0');
        }
    }
    return row;
}

void WriteRow(QByteArrayView row, ByteWriter& out)
{
    ForEachRun(row, kLongestRun, [&](QByteArrayView bytes, bool isRun) {
        if (!isRun)
            out.U8(kLiterals).U8(bytes.size()).Bytes(bytes);
        else if (bytes[0] == '\0' || bytes[0] == '\xFF')
            out.U8((bytes[0] & kBlackRunFlag) | bytes.size());
        else
            out.U8(kPatternRun).U8(bytes.size()).Bytes(bytes.first(1));
    });
}

class GemImage final : public SingleFormatCoder {
public:
    GemImage() : SingleFormatCoder(Format::GemImage, "IMG", {1}) {}

    bool Recognizes(QByteArrayView file) const override
    {
        return file.size() > kHeaderWords * 2 && Header(ByteReader(file, std::endian::big)).IsConsistent();
    }

    FileInfo ReadInfo(QByteArrayView file) const override
    {
        const Header header(ByteReader(file, std::endian::big));
        if (header.planes != 1)
            throw Failure(Status::UnsupportedDepth);
        return Info(CheckedSize(header.width, header.height), 1, "RLE");
    }

    Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const override
    {
        const QSize size = ReadInfo(file).size;
        CheckPlausible(size, file.size(), kMostPixelsPerByte);
        ByteReader in(file, std::endian::big);
        const Header header(in);
        in.Seek(header.words * 2);

        Bitmap bitmap = MonochromeBitmap(size, Ink::One);
        QByteArray row;
        int repeats = 0;
        ForEachRow(bitmap, options.progress, [&](int y) {
            if (--repeats <= 0) {
                repeats = in.Rest().startsWith(kRowRepeat) ? in.Skip(kRowRepeat.size()).U8() : 1;
                row = ExpandRow(in, RowBytes(size.width(), 1), header.patternLength);
            }
            UnpackRow(row, bitmap, y);
        });
        return bitmap;
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        ByteWriter out(std::endian::big);
        out.U16(1).U16(kHeaderWords).U16(1).U16(1).U16(kMicronsPerPixel).U16(kMicronsPerPixel);
        out.U16(bitmap.Width()).U16(bitmap.Height());
        ForEachRow(bitmap, options.progress,
                   [&](int y) { WriteRow(PackMonochromeRow(bitmap, y, Ink::One), out); });
        return out.Take();
    }
};

} // namespace

const Coder& GemImageCoder()
{
    static const GemImage coder;
    return coder;
}

} // namespace tessaly::imaging
