#include "platform/imaging/coders/jpeg_streams.h"

#include <jerror.h>

#include <array>

namespace tessaly::imaging {
namespace {

/// How many pixels, across and down, share one colour sample.
QSize Subsampling(Format format)
{
    switch (format) {
    case Format::Jpeg444:
        return {1, 1};
    case Format::Jpeg420:
    case Format::ExifJpeg420:
        return {2, 2};
    default:
        return {2, 1};
    }
}

class JpegWriter {
public:
    explicit JpegWriter(const EncodeOptions& options) : m_options(options), m_output(options)
    {
        m_jpeg.client_data = this;
        m_jpeg.err = jpeg_std_error(&m_errors);
        m_errors.error_exit = [](j_common_ptr jpeg) {
            Of(jpeg).m_trap.Spring(jpeg->err->msg_code == JERR_OUT_OF_MEMORY ? Status::NoMemory
                                                                             : Status::WriteFailed);
        };
        m_errors.emit_message = [](j_common_ptr, int) {};

        m_destination.init_destination = [](j_compress_ptr jpeg) { Of(jpeg).Flush(0); };
        m_destination.empty_output_buffer = [](j_compress_ptr jpeg) -> boolean {
            Of(jpeg).Flush(kBufferSize);
            return TRUE;
        };
        m_destination.term_destination = [](j_compress_ptr jpeg) {
            Of(jpeg).Flush(kBufferSize - jpeg->dest->free_in_buffer);
        };
    }

    ~JpegWriter() { jpeg_destroy_compress(&m_jpeg); }
    Q_DISABLE_COPY_MOVE(JpegWriter)

    QByteArray Write(const Bitmap& bitmap, const std::vector<JpegSegment>& segments)
    {
        RowCounter counter(m_options.progress, bitmap.Height());
        m_trap.Run([&] {
            Configure(bitmap);
            // JFIF and Exif each want to come first.
            m_jpeg.write_JFIF_header = segments.empty() || !segments.front().data.startsWith(kExifPrefix);
            jpeg_start_compress(&m_jpeg, TRUE);
            for (const auto& [marker, data] : segments)
                jpeg_write_marker(&m_jpeg, marker, reinterpret_cast<const JOCTET*>(data.data()), data.size());
            for (int y = 0; y < bitmap.Height(); ++y) {
                auto* row = const_cast<JSAMPROW>(bitmap.Row(y));
                jpeg_write_scanlines(&m_jpeg, &row, 1);
                counter.Advance();
            }
            jpeg_finish_compress(&m_jpeg);
        });
        return m_output.Take();
    }

private:
    static constexpr std::size_t kBufferSize = 16 * 1024;

    static JpegWriter& Of(auto* jpeg) { return *static_cast<JpegWriter*>(jpeg->client_data); }

    void Configure(const Bitmap& bitmap)
    {
        const bool gray = bitmap.HasPalette();
        jpeg_create_compress(&m_jpeg);
        m_jpeg.dest = &m_destination;
        m_jpeg.image_width = bitmap.Width();
        m_jpeg.image_height = bitmap.Height();
        m_jpeg.input_components = gray ? 1 : 3;
        m_jpeg.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
        jpeg_set_defaults(&m_jpeg);
        jpeg_set_linear_quality(&m_jpeg, 2 * m_options.factor, TRUE);
        if (!gray) {
            m_jpeg.comp_info[0].h_samp_factor = Subsampling(m_options.format).width();
            m_jpeg.comp_info[0].v_samp_factor = Subsampling(m_options.format).height();
        }
        if (m_options.progressive)
            jpeg_simple_progression(&m_jpeg);
    }

    void Flush(std::size_t size)
    {
        if (!m_output.Append(m_buffer.data(), size))
            m_trap.Spring(m_output.GetStatus());
        m_destination.next_output_byte = m_buffer.data();
        m_destination.free_in_buffer = m_buffer.size();
    }

    const EncodeOptions& m_options;
    OutputFile m_output;
    std::array<JOCTET, kBufferSize> m_buffer{};
    ErrorTrap m_trap{Status::WriteFailed};
    jpeg_error_mgr m_errors{};
    jpeg_destination_mgr m_destination{};
    jpeg_compress_struct m_jpeg{};
};

} // namespace

QByteArray WriteJpeg(const Bitmap& bitmap, const EncodeOptions& options,
                     const std::vector<JpegSegment>& segments)
{
    return JpegWriter(options).Write(bitmap, segments);
}

} // namespace tessaly::imaging
