#include "platform/imaging/coders/png_coder.h"

#include "platform/imaging/coders/exif.h"
#include "platform/imaging/coders/library_support.h"
#include "platform/imaging/pixels/rows.h"
#include "platform/imaging/transform.h"

#include <png.h>

#include <array>
#include <utility>

namespace tessaly::imaging {
namespace {

constexpr int kMostDeflateRatio = 1032;
constexpr png_byte kOpaque = 255;

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN,
              "QRgb words are handed to libpng as blue, green, red and alpha");

[[noreturn]] void OnError(png_structp png, png_const_charp)
{
    static_cast<ErrorTrap*>(png_get_error_ptr(png))->Spring();
}

void OnWarning(png_structp, png_const_charp) {}

class PngReader {
public:
    explicit PngReader(QByteArrayView file) : m_unread(file), m_fileSize(file.size())
    {
        m_trap.Run([&] {
            m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &m_trap, OnError, OnWarning);
            m_info = png_create_info_struct(m_png);
        });
    }

    ~PngReader() { png_destroy_read_struct(&m_png, &m_info, nullptr); }
    Q_DISABLE_COPY_MOVE(PngReader)

    FileInfo ReadInfo()
    {
        if (!m_info)
            throw Failure(Status::NoMemory);
        m_trap.Run([&] {
            png_set_read_fn(m_png, this, Read);
            SkipUnusedChunks();
            png_read_info(m_png, m_info);
        });
        return {
            .format = Format::Png,
            .size = UprightSize(StoredSize(), Orientation()),
            .bitsPerPixel = BitsPerPixel(),
            .interlaced = png_get_interlace_type(m_png, m_info) != PNG_INTERLACE_NONE,
            .formatName = "PNG",
            .compression = "Deflate",
        };
    }

    Bitmap Decode(const Progress& progress)
    {
        const FileInfo info = ReadInfo();
        CheckPlausible(info.size, m_fileSize,
                       kMostDeflateRatio * 8.0 / (SampleBits() * png_get_channels(m_png, m_info)));

        Bitmap bitmap(StoredSize(), info.bitsPerPixel);
        if (bitmap.HasPalette() && ColorType() == PNG_COLOR_TYPE_PALETTE)
            bitmap.SetPalette(StoredPalette());
        bitmap.transparentColor = ColorKey();
        if (bitmap.transparentColor)
            bitmap.transparentColor->color = *bitmap.TransparentRgb();

        m_trap.Run([&] { ReadRows(bitmap, progress); });
        bitmap = MakeUpright(bitmap, Orientation());
        bitmap.interlaced = info.interlaced;
        return bitmap;
    }

private:
    static void Read(png_structp png, png_bytep data, std::size_t size)
    {
        auto& self = *static_cast<PngReader*>(png_get_io_ptr(png));
        if (std::cmp_greater(size, self.m_unread.size()))
            self.m_trap.Spring();
        std::copy_n(self.m_unread.data(), size, data);
        self.m_unread = self.m_unread.sliced(size);
    }

    /// libpng would allocate whatever length a text or profile claims, and inflate it.
    void SkipUnusedChunks()
    {
        png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_AS_DEFAULT,
                                    reinterpret_cast<png_const_bytep>("eXIf"), 1);
    }

    QSize StoredSize() const
    {
        return QSize(png_get_image_width(m_png, m_info), png_get_image_height(m_png, m_info));
    }
    int ColorType() const { return png_get_color_type(m_png, m_info); }
    int SampleBits() const { return png_get_bit_depth(m_png, m_info); }

    int Orientation() const
    {
        png_uint_32 size = 0;
        png_bytep data = nullptr;
        png_get_eXIf_1(m_png, m_info, &size, &data);
        return exif::Orientation(QByteArrayView(data, size));
    }

    int BitsPerPixel() const
    {
        if ((ColorType() & PNG_COLOR_MASK_ALPHA) || (HasTranslucency() && !ColorKey()))
            return 32;
        return ColorType() == PNG_COLOR_TYPE_RGB ? 24 : std::min(SampleBits(), 8);
    }

    Palette StoredPalette() const
    {
        png_colorp colors = nullptr;
        int count = 0;
        png_get_PLTE(m_png, m_info, &colors, &count);
        Palette palette;
        for (const png_color& color : std::span(colors, count))
            palette.append(qRgb(color.red, color.green, color.blue));
        return palette;
    }

    std::span<const png_byte> PaletteAlphas() const
    {
        png_bytep alphas = nullptr;
        int count = 0;
        png_get_tRNS(m_png, m_info, &alphas, &count, nullptr);
        return {alphas, static_cast<std::size_t>(count)};
    }

    bool HasTranslucency() const
    {
        if (ColorType() == PNG_COLOR_TYPE_PALETTE)
            return std::ranges::any_of(PaletteAlphas(), [](png_byte alpha) { return alpha != kOpaque; });
        return png_get_valid(m_png, m_info, PNG_INFO_tRNS) != 0;
    }

    /// The file's transparency, when it is a single colour that a bitmap can name.
    std::optional<TransparentColor> ColorKey() const
    {
        if (!HasTranslucency() || SampleBits() > 8)
            return std::nullopt;
        if (ColorType() == PNG_COLOR_TYPE_PALETTE) {
            const auto alphas = PaletteAlphas();
            const auto clear = std::ranges::find(alphas, 0);
            if (clear == alphas.end() || std::ranges::count(alphas, kOpaque) != std::ssize(alphas) - 1)
                return std::nullopt;
            return TransparentColor{.index = static_cast<int>(clear - alphas.begin())};
        }
        png_color_16p key = nullptr;
        png_get_tRNS(m_png, m_info, nullptr, nullptr, &key);
        if (ColorType() == PNG_COLOR_TYPE_GRAY)
            return TransparentColor{.index = key->gray & ((1 << SampleBits()) - 1)};
        return TransparentColor{.color = qRgb(key->red, key->green, key->blue)};
    }

    void ReadRows(Bitmap& bitmap, const Progress& progress)
    {
        png_set_scale_16(m_png);
        if (bitmap.BitsPerPixel() == 32) {
            png_set_expand(m_png);
            png_set_gray_to_rgb(m_png);
            png_set_bgr(m_png);
        } else if (bitmap.BitsPerPixel() > 1) {
            png_set_packing(m_png);
        }
        const int passes = png_set_interlace_handling(m_png);
        png_read_update_info(m_png, m_info);
        if (std::cmp_greater(png_get_rowbytes(m_png, m_info), bitmap.BytesPerLine()))
            throw Failure(Status::ReadFailed);

        RowCounter counter(progress, qint64{passes} * bitmap.Height());
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < bitmap.Height(); ++y) {
                png_read_row(m_png, bitmap.MutableRow(y), nullptr);
                counter.Advance();
            }
        }
    }

    QByteArrayView m_unread;
    qint64 m_fileSize;
    ErrorTrap m_trap{Status::ReadFailed};
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

class PngWriter {
public:
    PngWriter(const Bitmap& bitmap, const EncodeOptions& options)
        : m_bitmap(bitmap), m_options(options), m_output(options)
    {
        m_trap.Run([&] {
            m_png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &m_trap, OnError, OnWarning);
            m_info = png_create_info_struct(m_png);
        });
    }

    ~PngWriter() { png_destroy_write_struct(&m_png, &m_info); }
    Q_DISABLE_COPY_MOVE(PngWriter)

    QByteArray Write()
    {
        if (!m_info)
            throw Failure(Status::NoMemory);
        std::vector<png_color> colors;
        for (const QRgb color : m_bitmap.GetPalette())
            colors.push_back({png_byte(qRed(color)), png_byte(qGreen(color)), png_byte(qBlue(color))});

        m_trap.Run([&] {
            png_set_write_fn(m_png, this, Append, [](png_structp) {});
            SetHeader();
            if (m_bitmap.HasPalette())
                png_set_PLTE(m_png, m_info, colors.data(), colors.size());
            SetTransparency();
            png_write_info(m_png, m_info);
            WriteRows();
            png_write_end(m_png, nullptr);
        });
        return m_output.Take();
    }

private:
    static void Append(png_structp png, png_bytep data, std::size_t size)
    {
        auto& self = *static_cast<PngWriter*>(png_get_io_ptr(png));
        if (!self.m_output.Append(data, size))
            self.m_trap.Spring(self.m_output.GetStatus());
    }

    void SetHeader()
    {
        const int bits = m_bitmap.BitsPerPixel();
        const int trueColorType = bits == 32 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
        png_set_IHDR(m_png, m_info, m_bitmap.Width(), m_bitmap.Height(), std::min(bits, 8),
                     m_bitmap.HasPalette() ? PNG_COLOR_TYPE_PALETTE : trueColorType,
                     m_options.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    }

    void SetTransparency()
    {
        if (const auto index = TransparentIndex(m_bitmap)) {
            std::array<png_byte, PNG_MAX_PALETTE_LENGTH> alphas;
            alphas.fill(kOpaque);
            alphas[*index] = 0;
            png_set_tRNS(m_png, m_info, alphas.data(), *index + 1, nullptr);
        } else if (const auto color = m_bitmap.TransparentRgb(); color && m_bitmap.BitsPerPixel() == 24) {
            const png_color_16 key{.red = png_uint_16(qRed(*color)),
                                   .green = png_uint_16(qGreen(*color)),
                                   .blue = png_uint_16(qBlue(*color))};
            png_set_tRNS(m_png, m_info, nullptr, 0, &key);
        }
    }

    void WriteRows()
    {
        if (m_bitmap.BitsPerPixel() == 32)
            png_set_bgr(m_png);
        else if (m_bitmap.BitsPerPixel() > 1)
            png_set_packing(m_png);
        const int passes = png_set_interlace_handling(m_png);

        RowCounter counter(m_options.progress, qint64{passes} * m_bitmap.Height());
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < m_bitmap.Height(); ++y) {
                png_write_row(m_png, m_bitmap.Row(y));
                counter.Advance();
            }
        }
    }

    const Bitmap& m_bitmap;
    const EncodeOptions& m_options;
    OutputFile m_output;
    ErrorTrap m_trap{Status::WriteFailed};
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
};

class Png final : public Coder {
public:
    std::span<const Format> Formats() const override
    {
        static constexpr std::array kFormats{Format::Png};
        return kFormats;
    }

    bool Recognizes(QByteArrayView file) const override { return file.startsWith("\x89PNG\r\n\x1A\n"); }
    FileInfo ReadInfo(QByteArrayView file) const override { return PngReader(file).ReadInfo(); }
    FileInfo ReadInfoFrom(QIODevice& file) const override { return ReadInfoFromStart(*this, file); }

    Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const override
    {
        return PngReader(file).Decode(options.progress);
    }

    std::span<const int> EncodeDepths(Format format) const override
    {
        static constexpr std::array kDepths{1, 2, 4, 8, 24, 32};
        return format == Format::Png ? kDepths : std::span<const int>();
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        return PngWriter(bitmap, options).Write();
    }
};

} // namespace

const Coder& PngCoder()
{
    static const Png coder;
    return coder;
}

} // namespace tessaly::imaging
