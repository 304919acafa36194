#include "shared/picture/format_table.h"

#include "platform/imaging/codec.h"
#include "resources/strings/formats.h"
#include "shared/support/resource_library.h"

#include <algorithm>

namespace tessaly {

using imaging::Format;

namespace {

template <typename Range, typename Predicate>
int IndexWhere(const Range& range, Predicate predicate)
{
    const auto found = std::ranges::find_if(range, predicate);
    return found == range.end() ? -1 : static_cast<int>(found - range.begin());
}

const PicFormatEntry* FindEntry(Format format)
{
    const int row = FormatRowOfCode(format);
    return row < 0 ? nullptr : &PicFormatTable()[row];
}

QString NameFilter(const QString& description, const QStringList& patterns)
{
    return description + " (" + patterns.join(' ') + ')';
}

} // namespace

const std::vector<PicFormatEntry>& PicFormatTable()
{
    static const std::vector<PicFormatEntry> table{
        {Format::Pcx, ids::FormatPcx, ids::ExtensionPcx, {1, 4, 8, 24}},
        {Format::Tiff, ids::FormatTiff, ids::ExtensionTiff, {1, 2, 3, 4, 5, 6, 7, 8, 16, 24, 32}},
        {Format::Targa, ids::FormatTarga, ids::ExtensionTarga, {8, 16, 24, 32}},
        {Format::Cmp, ids::FormatCmp, ids::ExtensionCmp, {8, 24}},
        {Format::Bmp, ids::FormatBmp, ids::ExtensionBmp, {1, 4, 8, 16, 24, 32}},
        {Format::Os2Bmp1, ids::FormatOs2Bmp1, ids::ExtensionOs2Bmp1, {1, 4, 8, 24}},
        {Format::Wmf, ids::FormatWmf, ids::ExtensionWmf, {8, 24}},
        {Format::Eps, ids::FormatEps, ids::ExtensionEps, {8}},
        {Format::Jpeg, ids::FormatJpeg, ids::ExtensionJpeg, {8, 24}},
        {Format::TiffJpeg, ids::FormatTiffJpeg, ids::ExtensionTiffJpeg, {8, 24}},
        {Format::Ccitt, ids::FormatCcitt, ids::ExtensionCcitt, {1}},
        {Format::CmpMonochrome, ids::FormatCmpMonochrome, ids::ExtensionCmpMonochrome, {1}},
        {Format::CcittGroup3OneD, ids::FormatCcittGroup3OneD, ids::ExtensionCcittGroup3OneD, {1}},
        {Format::CcittGroup3TwoD, ids::FormatCcittGroup3TwoD, ids::ExtensionCcittGroup3TwoD, {1}},
        {Format::CcittGroup4, ids::FormatCcittGroup4, ids::ExtensionCcittGroup4, {1}},
        {Format::WinfaxGroup3, ids::FormatWinfaxGroup3, ids::ExtensionWinfaxGroup3, {1}},
        {Format::WinfaxGroup4, ids::FormatWinfaxGroup4, ids::ExtensionWinfaxGroup4, {1}},
        {Format::IocaGroup3OneD, ids::FormatIocaGroup3OneD, ids::ExtensionIocaGroup3OneD, {1}},
        {Format::IocaGroup3TwoD, ids::FormatIocaGroup3TwoD, ids::ExtensionIocaGroup3TwoD, {1}},
        {Format::IocaGroup4, ids::FormatIocaGroup4, ids::ExtensionIocaGroup4, {1}},
        {Format::RawIocaGroup3OneD, ids::FormatRawIocaGroup3OneD, ids::ExtensionRawIocaGroup3OneD, {1}},
        {Format::RawIocaGroup3TwoD, ids::FormatRawIocaGroup3TwoD, ids::ExtensionRawIocaGroup3TwoD, {1}},
        {Format::RawIocaGroup4, ids::FormatRawIocaGroup4, ids::ExtensionRawIocaGroup4, {1}},
        {Format::Cals, ids::FormatCals, ids::ExtensionCals, {1}},
        {Format::MacPaint, ids::FormatMacPaint, ids::ExtensionMacPaint, {1}},
        {Format::GemImage, ids::FormatGemImage, ids::ExtensionGemImage, {1}},
        {Format::MsPaint, ids::FormatMsPaint, ids::ExtensionMsPaint, {1}},
        {Format::Wpg, ids::FormatWpg, ids::ExtensionWpg, {1, 4, 8}},
        {Format::SunRaster, ids::FormatSunRaster, ids::ExtensionSunRaster, {1, 4, 8, 24, 32}},
        {Format::Pict, ids::FormatPict, ids::ExtensionPict, {1, 4, 8, 24}},
        {Format::Psd, ids::FormatPsd, ids::ExtensionPsd, {1, 8, 24}},
        {Format::Png, ids::FormatPng, ids::ExtensionPng, {1, 4, 8, 24}},
        {Format::Os2Bmp2, ids::FormatOs2Bmp2, ids::ExtensionOs2Bmp2, {1, 4, 8, 24}},
        {Format::ExifRgb, ids::FormatExifRgb, ids::ExtensionExifRgb, {24}},
        {Format::ExifYCbCr, ids::FormatExifYCbCr, ids::ExtensionExifYCbCr, {24}},
        {Format::ExifJpeg, ids::FormatExifJpeg, ids::ExtensionExifJpeg, {24}},
        {Format::FlashPix, ids::FormatFlashPix, ids::ExtensionFlashPix, {8, 24}},
        {Format::FlashPixJpeg, ids::FormatFlashPixJpeg, ids::ExtensionFlashPixJpeg, {8, 24}},
        {Format::PhotoCd, ids::FormatPhotoCd, ids::ExtensionPhotoCd, {}},
        {Format::BmpRle, ids::FormatBmpRle, ids::ExtensionBmpRle, {}},
        {Format::TiffCmyk, ids::FormatTiffCmyk, ids::ExtensionTiffCmyk, {}},
        {Format::TiffPackBits, ids::FormatTiffPackBits, ids::ExtensionTiffPackBits, {}},
        {Format::TiffPackBitsCmyk, ids::FormatTiffPackBitsCmyk, ids::ExtensionTiffPackBitsCmyk, {}},
        {Format::TiffYCbCr, ids::FormatTiffYCbCr, ids::ExtensionTiffYCbCr, {}},
        {Format::TiffPackBitsYCbCr, ids::FormatTiffPackBitsYCbCr, ids::ExtensionTiffPackBitsYCbCr, {}},
        {Format::Awd, ids::FormatAwd, ids::ExtensionAwd, {}},
    };
    return table;
}

std::vector<PicFormatEntry> SortFormatTable()
{
    std::vector<PicFormatEntry> sorted = PicFormatTable();
    std::ranges::sort(sorted, {},
                      [](const PicFormatEntry& entry) { return LoadString(entry.description).toLower(); });
    return sorted;
}

int FormatRowOfCode(Format format)
{
    return IndexWhere(PicFormatTable(), [&](const PicFormatEntry& entry) { return entry.format == format; });
}

int FormatRowOfDescription(const QString& description)
{
    return IndexWhere(PicFormatTable(), [&](const PicFormatEntry& entry) {
        return LoadString(entry.description) == description;
    });
}

QString GetFormatDescription(Format format)
{
    const PicFormatEntry* entry = FindEntry(format);
    return LoadString(entry ? entry->description : ids::UnknownFormat);
}

QString GetFormatExtension(Format format)
{
    const PicFormatEntry* entry = FindEntry(format);
    return entry ? LoadString(entry->extension) : QString();
}

QString GetFileNameExtension(Format format)
{
    switch (format) {
    case Format::Gif:
        return "GIF";
    case Format::TiffLzw:
    case Format::TiffLzwCmyk:
    case Format::TiffLzwYCbCr:
        return GetFormatExtension(Format::Tiff);
    default:
        return GetFormatExtension(NormalizeFormatCode(format));
    }
}

QString GetSharedFileExtension(Format format)
{
    return GetFileNameExtension(NormalizeFormatCode(format) == Format::ExifJpeg ? Format::Jpeg : format);
}

QString SetDefaultExtension(const QString& path, Format format, ExistingExtension existing)
{
    const qsizetype dot = path.lastIndexOf('.');
    const qsizetype stemLength = dot > path.lastIndexOf('/') ? dot : path.size();
    if (existing == ExistingExtension::Keep && path.size() - stemLength > 1)
        return path;
    const QString extension = GetFileNameExtension(format);
    return extension.isEmpty() ? path : path.left(stemLength) + '.' + extension;
}

bool CanSaveFormatDepth(Format format, int bitsPerPixel)
{
    const PicFormatEntry* entry = FindEntry(format);
    return entry &&
           (bitsPerPixel == 0 ? !entry->saveDepths.empty() : entry->saveDepths.contains(bitsPerPixel));
}

int DepthToIndex(int bitsPerPixel)
{
    return IndexWhere(kPicDepths, [&](int depth) { return depth == bitsPerPixel; });
}

int IndexToDepth(int index)
{
    return index >= 0 && index < std::ssize(kPicDepths) ? kPicDepths[index] : -1;
}

Format NormalizeFormatCode(Format format)
{
    switch (format) {
    case Format::Jpeg444:
    case Format::Jpeg420:
        return Format::Jpeg;
    case Format::TiffJpeg444:
    case Format::TiffJpeg420:
        return Format::TiffJpeg;
    case Format::FlashPixJpegVariant:
        return Format::FlashPixJpeg;
    case Format::ExifJpeg420:
        return Format::ExifJpeg;
    default:
        return format;
    }
}

bool IsQualityFormat(Format format)
{
    using enum Format;
    static const QList formats{Cmp,  Jpeg444,  TiffJpeg444,  Jpeg420, TiffJpeg420,
                               Jpeg, TiffJpeg, FlashPixJpeg, ExifJpeg};
    return formats.contains(format);
}

bool IsLossyFormat(Format format)
{
    return format == Format::CmpVariant || IsQualityFormat(NormalizeFormatCode(format));
}

bool IsDirectLoadFormat(Format format)
{
    using enum Format;
    static const QList formats{PhotoCd, FlashPix, FlashPixSingleColor, FlashPixJpegVariant, FlashPixJpeg};
    return formats.contains(format);
}

std::vector<PicFormatEntry> SavableFormats()
{
    std::vector<PicFormatEntry> entries = SortFormatTable();
    std::erase_if(entries, [](const PicFormatEntry& entry) {
        return entry.saveDepths.empty() || !imaging::CanEncode(entry.format);
    });
    return entries;
}

QStringList ReadableExtensions()
{
    QStringList extensions;
    for (const PicFormatEntry& entry : PicFormatTable()) {
        if (imaging::CanDecode(entry.format))
            extensions << LoadString(entry.extension);
        if (entry.format == Format::Jpeg)
            extensions << LoadString(ids::ExtensionJpegLong);
    }
    extensions.removeDuplicates();
    return extensions;
}

QStringList OpenNameFilters()
{
    QStringList patterns;
    for (const QString& extension : ReadableExtensions())
        patterns << "*." + extension;
    return {NameFilter(LoadString(ids::AllImageFiles), patterns),
            NameFilter(LoadString(ids::AllFiles), {"*"})};
}

QStringList SaveNameFilters()
{
    QStringList filters;
    for (const PicFormatEntry& entry : SavableFormats())
        filters << NameFilter(LoadString(entry.description), {"*." + LoadString(entry.extension)});
    return filters;
}

} // namespace tessaly
