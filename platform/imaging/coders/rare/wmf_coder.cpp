#include "platform/imaging/coders/dib_coding.h"
#include "platform/imaging/coders/rare/magick.h"
#include "platform/imaging/coders/rare/single_format_coder.h"
#include "platform/imaging/dib.h"
#include "platform/imaging/metafile.h"

namespace tessaly::imaging {
namespace {

constexpr int kHeaderWords = 9;
constexpr int kRecordHeaderWords = 3;
constexpr int kObjectsField = 10;
constexpr int kDotsPerInch = 96;
constexpr QSize kLargestDrawing(2048, 2048);
constexpr int kAnisotropic = 8;
constexpr quint32 kSourceCopy = 0x00CC0020;

enum Function {
    EndOfFile = 0x0000,
    SaveDc = 0x001E,
    RealizePalette = 0x0035,
    CreatePalette = 0x00F7,
    SetBkMode = 0x0102,
    SetMapMode = 0x0103,
    SetRop2 = 0x0104,
    SetPolyFillMode = 0x0106,
    SetStretchMode = 0x0107,
    RestoreDc = 0x0127,
    SelectObject = 0x012D,
    SetTextAlign = 0x012E,
    DeleteObject = 0x01F0,
    SetBkColor = 0x0201,
    SetTextColor = 0x0209,
    SetWindowOrigin = 0x020B,
    SetWindowExtent = 0x020C,
    SetViewportOrigin = 0x020D,
    SetViewportExtent = 0x020E,
    SelectPalette = 0x0234,
    CreatePen = 0x02FA,
    CreateFont = 0x02FB,
    CreateBrush = 0x02FC,
    SetPixel = 0x041F,
    Escape = 0x0626,
    DibStretchBlt = 0x0B41,
    StretchDib = 0x0F43,
};

bool PaintsNothing(int function)
{
    constexpr std::array kFunctions{SaveDc,    RealizePalette,  CreatePalette, SetBkMode,    SetStretchMode,
                                    RestoreDc, DeleteObject,    SetBkColor,    SetTextColor, SelectPalette,
                                    Escape,    SelectObject,    CreatePen,     CreateFont,   CreateBrush,
                                    SetRop2,   SetPolyFillMode, SetTextAlign};
    return std::ranges::count(kFunctions, function) > 0;
}

struct Contents {
    /// Without the last, and without those that choose the scale, which is ours to do.
    std::vector<QByteArrayView> records;
    int objects = 0;
    QRect window; ///< as it is when painting starts; an axis that runs backwards has a negative length
    QRect bounds;
    int unitsPerInch = 0;
    QByteArrayView onlyDib; ///< when the metafile paints one bitmap and nothing else
};

QByteArrayView NextRecord(ByteReader& in)
{
    const qint64 words = ByteReader(in).U32();
    RequireIntact(words >= kRecordHeaderWords);
    return in.Bytes(words * 2);
}

QPoint ReadPoint(ByteReader& in)
{
    const int y = in.I16();
    return {in.I16(), y};
}

void ChangeWindow(int function, QPoint point, QRect& window)
{
    if (function == SetWindowOrigin)
        window.moveTo(point);
    else
        window.setSize({point.x(), point.y()});
}

QByteArrayView CopiedDib(int function, ByteReader parameters)
{
    if ((function != StretchDib && function != DibStretchBlt) || parameters.U32() != kSourceCopy)
        return {};
    return parameters.Skip(function == StretchDib ? 18 : 16).Rest();
}

Contents ReadContents(QByteArrayView file)
{
    const std::optional<MetafilePict> metafile = MetafilePictFromData(file);
    RequireIntact(metafile.has_value());
    if (metafile->layout == MetafileLayout::Enhanced)
        throw Failure(Status::UnsupportedFormat);

    ByteReader header(metafile->bits);
    Contents contents{.objects = header.Seek(kObjectsField).U16()};
    int paintings = 0;
    for (ByteReader in = header.Seek(kHeaderWords * 2); in.Remaining() > 0;) {
        const QByteArrayView bytes = NextRecord(in);
        ByteReader record(bytes);
        const int function = record.Skip(4).U16();
        if (function == EndOfFile)
            break;
        if (function == SetMapMode || function == SetViewportOrigin || function == SetViewportExtent)
            continue;
        contents.records.push_back(bytes);
        if (function == SetWindowOrigin || function == SetWindowExtent) {
            if (paintings == 0)
                ChangeWindow(function, ReadPoint(record), contents.window);
        } else if (!PaintsNothing(function)) {
            contents.onlyDib = ++paintings == 1 ? CopiedDib(function, record) : QByteArrayView();
        }
    }
    const bool placeable = metafile->layout == MetafileLayout::Placeable;
    const QRect& window = contents.window;
    contents.bounds =
        placeable ? metafile->bounds : QRect(0, 0, std::abs(window.width()), std::abs(window.height()));
    contents.unitsPerInch = placeable ? metafile->unitsPerInch : kDotsPerInch;
    return contents;
}

QSize DrawingSize(const Contents& contents)
{
    if (contents.bounds.isEmpty())
        throw Failure(Status::UnsupportedFormat);
    const QSize natural = contents.bounds.size() * (double{kDotsPerInch} / contents.unitsPerInch);
    return natural.scaled(natural.boundedTo(kLargestDrawing), Qt::KeepAspectRatio).expandedTo({1, 1});
}

void WritePlaceableHeader(const QRect& bounds, int unitsPerInch, ByteWriter& out)
{
    out.U32(kPlaceableMetafileKey).U16(0).I16(bounds.x()).I16(bounds.y());
    out.I16(bounds.x() + bounds.width()).I16(bounds.y() + bounds.height()).U16(unitsPerInch).U32(0);
    out.U16(XorOfWords(out.Written()));
}

ByteWriter& StartRecord(Function function, qint64 parameterWords, ByteWriter& out)
{
    return out.U32(kRecordHeaderWords + parameterWords).U16(function);
}

void WriteWindow(const QRect& window, ByteWriter& out)
{
    StartRecord(SetWindowOrigin, 2, out).I16(window.y()).I16(window.x());
    StartRecord(SetWindowExtent, 2, out).I16(window.height()).I16(window.width());
}

QByteArray PlaceableFile(const QRect& bounds, int unitsPerInch, int objects, QByteArrayView records)
{
    qint64 longestRecord = 0;
    for (ByteReader in(records); in.Remaining() > 0;)
        longestRecord = std::max<qint64>(longestRecord, NextRecord(in).size() / 2);
    ByteWriter out;
    WritePlaceableHeader(bounds, unitsPerInch, out);
    out.U16(1).U16(kHeaderWords).U16(0x300).U32(kHeaderWords + records.size() / 2);
    return out.U16(objects).U32(longestRecord).U16(0).Bytes(records).Take();
}

/// Magick++ stretches whatever is drawn to fill the picture, and misplaces bitmaps when it does. So the
/// drawing is mapped to the picture's pixels, and a white dot in two corners keeps its margins.
QByteArray MappedTo(QSize size, const Contents& contents)
{
    constexpr quint32 kWhite = 0xFFFFFF;
    const bool hasWindow = contents.window.width() != 0 && contents.window.height() != 0;
    const QRect& window = hasWindow ? contents.window : contents.bounds;
    ByteWriter records;
    StartRecord(SetMapMode, 1, records).U16(kAnisotropic);
    WriteWindow(window, records);
    StartRecord(SetViewportExtent, 2, records).I16(size.height()).I16(size.width());
    for (const QPoint corner : {window.topLeft(), window.bottomRight() + QPoint(1, 1)})
        StartRecord(SetPixel, 4, records).U32(kWhite).I16(corner.y()).I16(corner.x());
    for (const QByteArrayView record : contents.records)
        records.Bytes(record);
    StartRecord(EndOfFile, 0, records);
    return PlaceableFile({QPoint(), size}, kDotsPerInch, contents.objects, records.Written());
}

/// A metafile that only wraps a bitmap gives that bitmap, pixel for pixel. Magick++ draws the others.
class Wmf final : public SingleFormatCoder {
public:
    Wmf() : SingleFormatCoder(Format::Wmf, "WMF", {8, 24}, InfoNeeds::WholeFile) {}

    bool Recognizes(QByteArrayView file) const override { return MetafileLayoutOf(file).has_value(); }

    FileInfo ReadInfo(QByteArrayView file) const override
    {
        const Contents contents = ReadContents(file);
        if (contents.onlyDib.isEmpty())
            return Info(DrawingSize(contents), 24, "None");
        const DibHeader header = ReadDibHeader(contents.onlyDib);
        return Info(header.size, header.bitsPerPixel, header.IsRunLengthCoded() ? "RLE" : "None");
    }

    Bitmap Decode(QByteArrayView file, const DecodeOptions&) const override
    {
        const Contents contents = ReadContents(file);
        if (!contents.onlyDib.isEmpty())
            return FromPackedDib(contents.onlyDib);

        const QSize size = DrawingSize(contents);
        return DecodeWithMagick(MappedTo(size, contents), Info(size, 24, {}),
                                {.coder = "WMF", .density = kDotsPerInch});
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        const auto [width, height] = bitmap.Size();
        const DibHeader dib = DibHeaderFor(bitmap, kInfoHeaderSize);
        const qint64 paintWords = 11 + (dib.TableEnd() + dib.ImageSize()) / 2;

        ByteWriter records;
        StartRecord(SetMapMode, 1, records).U16(kAnisotropic);
        WriteWindow({0, 0, width, height}, records);
        StartRecord(StretchDib, paintWords, records).U32(kSourceCopy).U16(0);
        records.I16(height).I16(width).I16(0).I16(0).I16(height).I16(width).I16(0).I16(0);
        WriteDib(bitmap, dib, records, options.progress);
        StartRecord(EndOfFile, 0, records);
        return PlaceableFile({0, 0, width, height}, kDotsPerInch, 0, records.Written());
    }
};

} // namespace

const Coder& WmfCoder()
{
    static const Wmf coder;
    return coder;
}

} // namespace tessaly::imaging
