#include "platform/imaging/coders/bytes.h"
#include "platform/imaging/coders/exif.h"
#include "platform/imaging/coders/jpeg_streams.h"
#include "platform/imaging/transform.h"

#include <jerror.h>

namespace tessaly::imaging {
namespace {

/// Each scan costs a pass over the whole picture, and real files have about ten.
constexpr int kMostScans = 200;

/// Huffman coding spends at least one bit on a block of 64 pixels.
constexpr int kMostPixelsPerByte = 64 * 8;

/// The greatest of libjpeg's quick reductions that leaves enough pixels for the box.
int Reduction(QSize size, QSize box)
{
    if (box.isEmpty())
        return 1;
    const double shrink = std::max(1.0 * size.width() / box.width(), 1.0 * size.height() / box.height());
    int reduction = DCTSIZE;
    while (reduction > 1 && reduction > shrink)
        reduction /= 2;
    return reduction;
}

/// Files with Adobe's marker, which is nearly all of them, store the inks inverted.
void CmykToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb, int width, bool inverted)
{
    const int flip = inverted ? 0 : 255;
    for (int x = 0; x < width; ++x, cmyk += 4) {
        for (int channel = 0; channel < 3; ++channel)
            *rgb++ = ((cmyk[channel] ^ flip) * (cmyk[3] ^ flip) + 127) / 255;
    }
}

/// A file whose first segment holds Exif data, as a camera writes it, is an Exif JPEG, which has colours.
Format FormatOf(const jpeg_decompress_struct& jpeg, bool exif)
{
    if (jpeg.num_components == 1)
        return Format::Jpeg;
    const jpeg_component_info& luma = jpeg.comp_info[0];
    const jpeg_component_info& chroma = jpeg.comp_info[1];
    switch (luma.h_samp_factor * luma.v_samp_factor / (chroma.h_samp_factor * chroma.v_samp_factor)) {
    case 0:
    case 1:
        return exif ? Format::ExifJpeg : Format::Jpeg444;
    case 2:
        return exif ? Format::ExifJpeg : Format::Jpeg;
    default:
        return exif ? Format::ExifJpeg420 : Format::Jpeg420;
    }
}

/// Visits the application and comment segments, and passes over stray bytes as libjpeg does. Having libjpeg
/// save them would take time that grows with the square of their number.
void ForEachSegment(QByteArrayView headers, const auto& visit)
{
    constexpr int kMarkerLead = 0xFF;
    constexpr int kFirstMarker = 0xC0;
    constexpr int kLengthSize = 2;
    for (ByteReader in(headers, std::endian::big); in.Remaining() >= 2 + kLengthSize;) {
        if (in.U8() != kMarkerLead)
            continue;
        const int marker = Unsigned(in.Rest())[0];
        const bool standsAlone = marker >= JPEG_RST0 && marker <= JPEG_EOI;
        if (marker < kFirstMarker || marker == kMarkerLead || standsAlone)
            continue;
        const qint64 size = in.Skip(1).U16() - kLengthSize;
        const QByteArrayView data = in.Bytes(std::clamp<qint64>(size, 0, in.Remaining()));
        if (marker >= JPEG_APP0)
            visit(marker, data);
    }
}

} // namespace

JpegReader::JpegReader(QByteArrayView file) : m_file(file)
{
    m_jpeg.client_data = this;
    m_jpeg.err = jpeg_std_error(&m_errors);
    m_errors.error_exit = [](j_common_ptr jpeg) {
        Of(jpeg).m_trap.Spring(jpeg->err->msg_code == JERR_OUT_OF_MEMORY ? Status::NoMemory
                                                                         : Status::ReadFailed);
    };
    m_errors.emit_message = [](j_common_ptr jpeg, int) {
        if (Of(jpeg).MeansLostPixels(jpeg->err->msg_code))
            Of(jpeg).m_trap.Spring();
    };
    m_monitor.progress_monitor = [](j_common_ptr jpeg) {
        if (Of(jpeg).m_jpeg.input_scan_number > kMostScans)
            Of(jpeg).m_trap.Spring();
    };

    m_trap.Run([&] {
        jpeg_create_decompress(&m_jpeg);
        m_jpeg.progress = &m_monitor;
        jpeg_mem_src(&m_jpeg, reinterpret_cast<const unsigned char*>(file.data()), file.size());
        jpeg_read_header(&m_jpeg, TRUE);
        // In a single Huffman scan, pixels that are really missing raise a warning of their own.
        m_mayLackEndMarker = !m_jpeg.arith_code && !jpeg_has_multiple_scans(&m_jpeg);
    });
    if (m_jpeg.jpeg_color_space == JCS_UNKNOWN)
        throw Failure(Status::UnsupportedFormat);
    m_headers = file.chopped(std::min<qsizetype>(m_jpeg.src->bytes_in_buffer, file.size()));
}

/// The other warnings are about stray bytes and odd header fields, which many cameras write.
bool JpegReader::MeansLostPixels(int warning) const
{
    switch (warning) {
    case JWRN_JPEG_EOF:
        return !m_mayLackEndMarker;
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
        return true;
    default:
        return false;
    }
}

QSize JpegReader::StoredSize() const
{
    return QSize(m_jpeg.image_width, m_jpeg.image_height);
}

int JpegReader::Orientation() const
{
    std::optional<int> orientation;
    ForEachSegment(m_headers, [&](int marker, QByteArrayView data) {
        if (!orientation && marker == kExifMarker && data.startsWith(kExifPrefix))
            orientation = exif::Orientation(data.sliced(kExifPrefix.size()));
    });
    return orientation.value_or(exif::kUpright);
}

bool JpegReader::StartsWithExif() const
{
    std::optional<bool> exif;
    ForEachSegment(m_headers, [&](int marker, QByteArrayView data) {
        if (!exif)
            exif = marker == kExifMarker && data.startsWith(kExifPrefix);
    });
    return exif.value_or(false);
}

FileInfo JpegReader::Info() const
{
    return {
        .format = FormatOf(m_jpeg, StartsWithExif()),
        .size = UprightSize(StoredSize(), Orientation()),
        .bitsPerPixel = m_jpeg.num_components == 1 ? 8 : 24,
        .progressive = m_jpeg.progressive_mode != FALSE,
        .formatName = "JPEG",
        .compression = "JPEG",
    };
}

std::vector<JpegSegment> JpegReader::Segments() const
{
    std::vector<JpegSegment> segments;
    ForEachSegment(m_headers, [&](int marker, QByteArrayView data) {
        segments.push_back({marker, data.toByteArray()});
    });
    return segments;
}

void JpegReader::CheckSize() const
{
    CheckPlausible(StoredSize(), m_file.size(), m_jpeg.arith_code ? Bitmap::kMaxPixels : kMostPixelsPerByte);
}

Bitmap JpegReader::Decode(const DecodeOptions& options)
{
    const FileInfo info = Info();
    const int orientation = Orientation();
    CheckSize();

    m_jpeg.scale_num = 1;
    m_jpeg.scale_denom = Reduction(info.size, options.fitInside);
    m_trap.Run([&] { jpeg_start_decompress(&m_jpeg); });

    Bitmap bitmap(QSize(m_jpeg.output_width, m_jpeg.output_height), info.bitsPerPixel);
    ReadRows(bitmap, options.progress);
    bitmap = MakeUpright(bitmap, orientation);
    bitmap.progressive = info.progressive;
    return bitmap;
}

void JpegReader::ReadRows(Bitmap& bitmap, const Progress& progress)
{
    std::vector<std::uint8_t> inks(IsCmyk() ? 4 * bitmap.Width() : 0);
    RowCounter counter(progress, bitmap.Height());
    m_trap.Run([&] {
        for (int y = 0; y < bitmap.Height(); ++y) {
            JSAMPROW row = IsCmyk() ? inks.data() : bitmap.MutableRow(y);
            jpeg_read_scanlines(&m_jpeg, &row, 1);
            if (IsCmyk())
                CmykToRgb(row, bitmap.MutableRow(y), bitmap.Width(), m_jpeg.saw_Adobe_marker);
            counter.Advance();
        }
    });
}

} // namespace tessaly::imaging
