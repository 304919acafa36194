#include "platform/imaging/coders/rare/single_format_coder.h"
#include "platform/imaging/coders/tiff_coder.h"

namespace tessaly::imaging {
namespace {

constexpr QByteArrayView kBinarySignature("\xC5\xD0\xD3\xC6");
constexpr QByteArrayView kPreviewKey("%%BeginPreview:");
constexpr QByteArrayView kPreviewEnd("%%EndPreview");
constexpr QByteArrayView kRasterKey("%TessalyRaster:");
constexpr qsizetype kBytesPerLine = 64;

constexpr const char* kProlog = R"(%!PS-Adobe-3.0 EPSF-3.0
%%Creator: Tessaly Studio
%%BoundingBox: 0 0 @W @H
%%LanguageLevel: 2
%%Pages: 1
%%EndComments
%%Page: 1 1
%TessalyRaster: @W @H 8
gsave
@W @H scale
[/Indexed /DeviceRGB 255 <
@PALETTE>] setcolorspace
{ /source currentfile /ASCIIHexDecode filter def
  << /ImageType 1 /Width @W /Height @H /BitsPerComponent 8 /Decode [0 255]
     /ImageMatrix [@W 0 0 -@H 0 @H] /DataSource source >> image
  source flushfile } 1 dict begin exec
)";
constexpr QByteArrayView kPaletteStart("255 <");
constexpr QByteArrayView kPixelsStart("begin exec");
constexpr QByteArrayView kEpilog(">\nend\ngrestore\nshowpage\n%%EOF\n");

QByteArray HexLines(QByteArrayView bytes)
{
    QByteArray lines;
    for (qsizetype start = 0; start < bytes.size(); start += kBytesPerLine)
        lines +=
            bytes.sliced(start, std::min(kBytesPerLine, bytes.size() - start)).toByteArray().toHex() + '\n';
    return lines;
}

/// The bytes written in hexadecimal up to `end`, whatever else stands between the digits.
QByteArray HexUpTo(QByteArrayView text, QByteArrayView end)
{
    const qsizetype length = text.indexOf(end);
    RequireIntact(length >= 0);
    return QByteArray::fromHex(QByteArray::fromRawData(text.data(), length));
}

QByteArrayView After(QByteArrayView text, QByteArrayView key)
{
    const qsizetype position = text.indexOf(key);
    RequireIntact(position >= 0);
    return text.sliced(position + key.size());
}

/// Pixels that stand in the PostScript text: a preview in comments, or the picture as we write it.
struct TextRaster {
    QSize size;
    int bits = 0;
    bool isOurs = false;
    QByteArrayView text; ///< from the end of the announcing line
};

/// Only the start is searched: further on, a document may embed others, with previews of their own.
TextRaster FindTextRaster(QByteArrayView postScript)
{
    constexpr qsizetype kOwnHeaderLimit = 256;
    constexpr qsizetype kCommentsLimit = 32 * 1024;
    const auto startHas = [&](QByteArrayView key, qsizetype limit) {
        return postScript.first(std::min(limit, postScript.size())).contains(key);
    };
    const bool isOurs = startHas(kRasterKey, kOwnHeaderLimit);
    if (!isOurs && !startHas(kPreviewKey, kCommentsLimit))
        throw Failure(Status::UnsupportedFormat);

    const QByteArrayView rest = After(postScript, isOurs ? kRasterKey : kPreviewKey);
    const qsizetype lineLength =
        std::ranges::find_if(rest, [](char c) { return c == '\n' || c == '\r'; }) - rest.begin();
    const auto numbers =
        rest.first(std::min(lineLength, kOwnHeaderLimit)).toByteArray().simplified().split(' ');
    const int bits = numbers.value(2).toInt();
    RequireIntact(bits == 1 || bits == 2 || bits == 4 || bits == 8);
    return {CheckedSize(numbers.value(0).toInt(), numbers.value(1).toInt()), bits, isOurs,
            rest.sliced(lineLength)};
}

Bitmap DecodeTextRaster(const TextRaster& raster, const Progress& progress)
{
    const QByteArray pixels =
        raster.isOurs ? HexUpTo(After(raster.text, kPixelsStart), ">") : HexUpTo(raster.text, kPreviewEnd);
    const qint64 stride = RowBytes(raster.size.width(), raster.bits);
    ByteReader rows(ByteReader(pixels).Bytes(stride * raster.size.height()));

    Bitmap bitmap(raster.size, raster.bits);
    Palette palette = bitmap.GetPalette();
    if (raster.isOurs)
        palette = FromRgbTriples(HexUpTo(After(raster.text, kPaletteStart), ">"));
    else
        std::ranges::reverse(palette); // zero is white
    bitmap.SetPalette(palette);
    ForEachRow(bitmap, progress, [&](int y) { UnpackRow(rows.Bytes(stride), bitmap, y); });
    return bitmap;
}

/// A file with a binary header has its PostScript and its previews in sections.
struct Sections {
    QByteArrayView postScript;
    QByteArrayView preview;
    const Coder* previewCoder = nullptr;
};

Sections SectionsOf(QByteArrayView file)
{
    if (!file.startsWith(kBinarySignature))
        return {file};
    ByteReader header(file.sliced(kBinarySignature.size()));
    const auto next = [&] {
        const qint64 offset = header.U32();
        return ByteReader(file).Seek(offset).Bytes(header.U32());
    };
    const QByteArrayView postScript = next();
    const QByteArrayView metafile = next();
    const QByteArrayView tiff = next();
    if (TiffCoder().Recognizes(tiff))
        return {postScript, tiff, &TiffCoder()};
    if (WmfCoder().Recognizes(metafile))
        return {postScript, metafile, &WmfCoder()};
    return {postScript};
}

/// No PostScript is ever run: a file is shown by its preview, or read back when it is one of ours.
class Eps final : public SingleFormatCoder {
public:
    Eps() : SingleFormatCoder(Format::Eps, "EPS", {8}, InfoNeeds::WholeFile) {}

    bool Recognizes(QByteArrayView file) const override
    {
        constexpr qsizetype kFirstLine = 32;
        return file.startsWith(kBinarySignature) ||
               (file.startsWith("%!PS-Adobe") &&
                file.first(std::min(kFirstLine, file.size())).contains("EPSF"));
    }

    FileInfo ReadInfo(QByteArrayView file) const override
    {
        const Sections sections = SectionsOf(file);
        if (sections.previewCoder) {
            const FileInfo preview = sections.previewCoder->ReadInfo(sections.preview);
            return Info(preview.size, preview.bitsPerPixel, preview.compression);
        }
        const TextRaster raster = FindTextRaster(sections.postScript);
        return Info(raster.size, raster.bits, "None");
    }

    Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const override
    {
        const Sections sections = SectionsOf(file);
        if (sections.previewCoder)
            return sections.previewCoder->Decode(sections.preview, options);
        return DecodeTextRaster(FindTextRaster(sections.postScript), options.progress);
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        QByteArray file(kProlog);
        file.replace("@W", QByteArray::number(bitmap.Width()))
            .replace("@H", QByteArray::number(bitmap.Height()));
        file.replace("@PALETTE", HexLines(RgbTriples(bitmap.GetPalette(), 256)));
        ForEachRow(bitmap, options.progress, [&](int y) { file += HexLines(PackRow(bitmap, y)); });
        return file.append(kEpilog);
    }
};

} // namespace

const Coder& EpsCoder()
{
    static const Eps coder;
    return coder;
}

} // namespace tessaly::imaging
