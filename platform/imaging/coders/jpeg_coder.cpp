#include "platform/imaging/coders/jpeg_coder.h"

#include "platform/imaging/coders/exif.h"
#include "platform/imaging/coders/iptc.h"
#include "platform/imaging/coders/jpeg_streams.h"

#include <QRegularExpression>

#include <array>

namespace tessaly::imaging {
namespace {

constexpr std::array kFormats{Format::Jpeg444, Format::Jpeg, Format::Jpeg420, Format::ExifJpeg,
                              Format::ExifJpeg420};
constexpr QByteArrayView kSignature("\xFF\xD8\xFF");
constexpr QByteArrayView kIptcPrefix("Photoshop 3.0\0", 14);

bool IsExifFormat(Format format)
{
    return format == Format::ExifJpeg || format == Format::ExifJpeg420;
}

bool IsExif(const JpegSegment& segment)
{
    return segment.marker == kExifMarker && segment.data.startsWith(kExifPrefix);
}

bool IsXmp(const JpegSegment& segment)
{
    return segment.marker == kExifMarker && segment.data.startsWith("http://ns.adobe.com/");
}

bool IsIcc(const JpegSegment& segment)
{
    return segment.marker == kIccMarker && segment.data.startsWith("ICC_PROFILE");
}

bool IsIptc(const JpegSegment& segment)
{
    return segment.marker == kIptcMarker && segment.data.startsWith(kIptcPrefix);
}

/// A long list of resources runs on from one segment into the next.
void AppendIptcSegments(const QByteArray& resources, std::vector<JpegSegment>& segments)
{
    constexpr qsizetype kLongestSegment = 0xFFFF - 2;
    constexpr qsizetype kRoom = kLongestSegment - kIptcPrefix.size();
    for (qsizetype start = 0; start < resources.size(); start += kRoom)
        segments.push_back({kIptcMarker, kIptcPrefix.toByteArray() + resources.mid(start, kRoom)});
}

JpegSegment ExifSegment(const QByteArray& data)
{
    return {kExifMarker, kExifPrefix.toByteArray() + data};
}

/// XMP repeats the orientation, as an attribute or as an element.
QByteArray UprightXmp(const QByteArray& xmp)
{
    const QRegularExpression orientation(R"(tiff:Orientation\s*(?:=\s*["']|>)\s*\K[2-8])");
    return QString::fromLatin1(xmp).replace(orientation, QString::number(exif::kUpright)).toLatin1();
}

/// Of the same length as before.
JpegSegment Upright(const JpegSegment& segment, QSize size)
{
    if (IsExif(segment))
        return ExifSegment(exif::ForNewPixels(segment.data.sliced(kExifPrefix.size()), size));
    return IsXmp(segment) ? JpegSegment{segment.marker, UprightXmp(segment.data)} : segment;
}

std::vector<JpegSegment> CarriedSegments(QByteArrayView source, const Bitmap& bitmap)
{
    const JpegReader reader(source);
    // A profile for inks, greys or RGB would falsify pixels of another kind.
    const bool profileFits = !reader.IsCmyk() && reader.Info().bitsPerPixel == bitmap.BitsPerPixel();

    std::vector<JpegSegment> carried;
    QByteArray resources;
    for (const JpegSegment& segment : reader.Segments()) {
        if (IsIptc(segment))
            resources += segment.data.sliced(kIptcPrefix.size());
        else if (IsExif(segment) || IsXmp(segment) || segment.marker == JPEG_COM ||
                 (IsIcc(segment) && profileFits))
            carried.push_back(Upright(segment, bitmap.Size()));
    }
    AppendIptcSegments(iptc::ForNewPixels(resources), carried);
    return carried;
}

std::vector<JpegSegment> SegmentsFor(const Bitmap& bitmap, const EncodeOptions& options)
{
    std::vector<JpegSegment> segments;
    try {
        if (options.metadataSource.startsWith(kSignature))
            segments = CarriedSegments(options.metadataSource, bitmap);
    } catch (const Failure& failure) {
        // A damaged file has nothing to carry, and must not keep a sound one from replacing it.
        if (failure.GetStatus() == Status::NoMemory)
            throw;
    }
    if (IsExifFormat(options.format) && std::ranges::none_of(segments, IsExif))
        segments.push_back(ExifSegment(exif::Minimal(bitmap.Size())));
    std::stable_partition(segments.begin(), segments.end(), IsExif);
    return segments;
}

class Jpeg final : public Coder {
public:
    std::span<const Format> Formats() const override { return kFormats; }
    bool Recognizes(QByteArrayView file) const override { return file.startsWith(kSignature); }
    FileInfo ReadInfo(QByteArrayView file) const override { return JpegReader(file).Info(); }
    FileInfo ReadInfoFrom(QIODevice& file) const override { return ReadInfoFromStart(*this, file); }

    Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const override
    {
        return JpegReader(file).Decode(options);
    }

    std::span<const int> EncodeDepths(Format format) const override
    {
        static constexpr std::array kDepths{8, 24};
        if (std::ranges::count(kFormats, format) == 0)
            return {};
        return std::span(kDepths).last(IsExifFormat(format) ? 1 : 2);
    }

    bool EightBitsAreGray(Format) const override { return true; }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        return WriteJpeg(bitmap, options, SegmentsFor(bitmap, options));
    }
};

} // namespace

const Coder& JpegCoder()
{
    static const Jpeg coder;
    return coder;
}

void MarkUpright(QByteArray& file, QSize size)
{
    for (const JpegSegment& segment : JpegReader(file).Segments()) {
        if (const QByteArray upright = Upright(segment, size).data; upright != segment.data)
            file.replace(file.indexOf(segment.data), segment.data.size(), upright);
    }
}

} // namespace tessaly::imaging
