#include "platform/imaging/coders/rare/magick.h"
#include "platform/imaging/coders/rare/single_format_coder.h"

namespace tessaly::imaging {
namespace {

constexpr QByteArrayView kSignature("8BPS\0\1", 6);
constexpr int kMostPixelsPerByte = 8 * 128 / 2;

enum Mode { Monochrome = 0, Gray = 1, Indexed = 2, Rgb = 3, Duotone = 8 };
enum Compression { Raw = 0, RunLength = 1 };

/// A fourth channel is the picture's transparency, not a saved selection, when the layer count is negative.
bool HasTransparency(ByteReader layers)
{
    return layers.Remaining() >= 6 && layers.U32() > 0 && layers.I16() < 0;
}

struct Document {
    QSize size;
    int channels = 0;
    int channelBits = 0;
    int mode = 0;
    QByteArrayView palette;
    bool hasTransparency = false;
    int compression = Raw;
    QByteArrayView merged; ///< the layers as they look together, channel after channel
};

Document ReadDocument(QByteArrayView file)
{
    ByteReader in(file, std::endian::big);
    Document document;
    document.channels = in.Seek(12).U16();
    const qint64 height = in.U32();
    document.size = CheckedSize(in.U32(), height);
    document.channelBits = in.U16();
    document.mode = in.U16();
    document.palette = in.Bytes(in.U32());
    in.Skip(in.U32()); // resources
    document.hasTransparency = HasTransparency(ByteReader(in.Bytes(in.U32()), std::endian::big));
    document.compression = in.U16();
    document.merged = in.Rest();
    RequireIntact(document.channels > 0 && document.channelBits > 0 && document.channelBits <= 32);
    if (document.compression != Raw && document.compression != RunLength)
        throw Failure(Status::UnsupportedFormat);
    return document;
}

int DepthOf(const Document& document)
{
    if (document.mode == Monochrome)
        return 1;
    if (document.mode == Gray || document.mode == Indexed || document.mode == Duotone)
        return 8;
    return document.mode == Rgb && document.channels > 3 && document.hasTransparency ? 32 : 24;
}

/// Throws when rows are missing, which Magick++ would pass over.
QByteArrayView MergedRows(const Document& document)
{
    ByteReader in(document.merged, std::endian::big);
    const qint64 rows = qint64{document.channels} * document.size.height();
    if (document.compression == Raw)
        return in.Bytes(rows * RowBytes(document.size.width(), document.channelBits));
    qint64 size = 0;
    for (qint64 row = 0; row < rows; ++row)
        size += in.U16();
    return in.Bytes(size);
}

/// Magick++ refuses these.
Bitmap DecodeIndexed(const Document& document, ByteReader rows, const Progress& progress)
{
    Bitmap bitmap(document.size, 8);
    bitmap.SetPalette(FromRgbPlanes(document.palette));
    ForEachRow(bitmap, progress, [&](int y) {
        if (document.compression == Raw)
            UnpackRow(rows.Bytes(bitmap.Width()), bitmap, y);
        else
            UnpackRow(FromPackBitsRuns(rows, bitmap.Width()), bitmap, y);
    });
    return bitmap;
}

Mode ModeOf(const Bitmap& bitmap)
{
    return bitmap.BitsPerPixel() == 1 ? Monochrome : bitmap.HasPalette() ? Indexed : Rgb;
}

class Psd final : public SingleFormatCoder {
public:
    Psd() : SingleFormatCoder(Format::Psd, "PSD", {1, 8, 24}, InfoNeeds::WholeFile) {}

    bool Recognizes(QByteArrayView file) const override { return file.startsWith(kSignature); }

    FileInfo ReadInfo(QByteArrayView file) const override
    {
        const Document document = ReadDocument(file);
        return Info(document.size, DepthOf(document), document.compression == Raw ? "None" : "RLE");
    }

    Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const override
    {
        const Document document = ReadDocument(file);
        const QByteArrayView rows = MergedRows(document);
        CheckPlausible(document.size, rows.size(), kMostPixelsPerByte);
        if (document.mode == Indexed)
            return DecodeIndexed(document, ByteReader(rows), options.progress);
        return DecodeWithMagick(file, ReadInfo(file), {.coder = "PSD"});
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        const Mode mode = ModeOf(bitmap);
        const int channels = mode == Rgb ? 3 : 1;
        const QByteArray palette = mode == Indexed ? RgbPlanes(bitmap.GetPalette()) : QByteArray();
        ByteWriter out(std::endian::big);
        out.Bytes(kSignature).Zeros(6).U16(channels).U32(bitmap.Height()).U32(bitmap.Width());
        out.U16(mode == Monochrome ? 1 : 8)
            .U16(mode)
            .U32(palette.size())
            .Bytes(palette)
            .U32(0)
            .U32(0)
            .U16(Raw);

        RowCounter counter(options.progress, qint64{channels} * bitmap.Height());
        for (int channel = 0; channel < channels; ++channel) {
            for (int y = 0; y < bitmap.Height(); ++y, counter.Advance()) {
                out.Bytes(mode == Monochrome ? PackMonochromeRow(bitmap, y, Ink::One)
                          : mode == Indexed  ? PackRow(bitmap, y)
                                             : ChannelOfRow(bitmap, y, channel));
            }
        }
        return out.Take();
    }
};

} // namespace

const Coder& PsdCoder()
{
    static const Psd coder;
    return coder;
}

} // namespace tessaly::imaging
