#include "platform/imaging/coders/gif_coder.h"

#include "platform/imaging/coders/bytes.h"
#include "platform/imaging/coders/library_support.h"
#include "platform/imaging/pixels/rows.h"

#include <QRect>

#include <gif_lib.h>

#include <array>
#include <memory>

namespace tessaly::imaging {
namespace {

constexpr int kLongestSide = 0xFFFF;

/// A 12-bit code stands for at most 4096 pixels.
constexpr int kMostPixelsPerByte = 4096;

/// The rows in the order in which a file holds them.
std::vector<int> RowOrder(int height, bool interlaced)
{
    struct Pass {
        int first;
        int step;
    };
    const auto passes =
        interlaced ? std::vector<Pass>{{0, 8}, {4, 8}, {2, 4}, {1, 2}} : std::vector<Pass>{{0, 1}};
    std::vector<int> rows;
    for (const auto [first, step] : passes) {
        for (int y = first; y < height; y += step)
            rows.push_back(y);
    }
    return rows;
}

class GifReader {
public:
    /// Reads up to the pixels of the first picture.
    explicit GifReader(QByteArrayView file)
        : m_unread(file), m_fileSize(file.size()), m_gif(DGifOpen(this, Read, nullptr))
    {
        RequireIntact(m_gif != nullptr);
        for (GifRecordType record{}; record != IMAGE_DESC_RECORD_TYPE;) {
            RequireIntact(DGifGetRecordType(m_gif.get(), &record) && record != TERMINATE_RECORD_TYPE);
            if (record == EXTENSION_RECORD_TYPE)
                ReadExtension();
        }
        RequireIntact(DGifGetImageDesc(m_gif.get()) && !Frame().isEmpty());
    }
    Q_DISABLE_COPY_MOVE(GifReader)

    FileInfo Info() const
    {
        const QSize reach(Frame().right() + 1, Frame().bottom() + 1);
        return {
            .format = Format::Gif,
            .size = reach.expandedTo({m_gif->SWidth, m_gif->SHeight}),
            .bitsPerPixel = Colors() ? Colors()->BitsPerPixel : 8,
            .interlaced = m_gif->Image.Interlace,
            .formatName = "GIF",
            .compression = "LZW",
            .hasMorePictures = m_animated,
        };
    }

    Bitmap Decode(const Progress& progress)
    {
        const FileInfo info = Info();
        CheckPlausible(info.size, m_fileSize, kMostPixelsPerByte);
        Bitmap bitmap(info.size, info.bitsPerPixel);
        bitmap.interlaced = info.interlaced;
        SetColors(bitmap);

        const QRect frame = Frame();
        const int background = TransparentIndex(bitmap).value_or(m_gif->SBackGroundColor);
        std::vector<std::uint8_t> row(bitmap.Width(), background);
        for (int y = 0; y < bitmap.Height(); ++y) {
            if (y < frame.top() || y > frame.bottom())
                StoreIndexes(row, bitmap, {0, y});
        }
        RowCounter counter(progress, frame.height());
        for (const int y : RowOrder(frame.height(), info.interlaced)) {
            RequireIntact(DGifGetLine(m_gif.get(), row.data() + frame.left(), frame.width()));
            StoreIndexes(row, bitmap, {0, frame.top() + y});
            counter.Advance();
        }
        return bitmap;
    }

private:
    struct Closer {
        void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
    };

    static int Read(GifFileType* gif, GifByteType* data, int wanted)
    {
        QByteArrayView& unread = static_cast<GifReader*>(gif->UserData)->m_unread;
        const int size = std::min<qsizetype>(wanted, unread.size());
        std::copy_n(unread.data(), size, data);
        unread = unread.sliced(size);
        return size;
    }

    void ReadExtension()
    {
        int kind = 0;
        GifByteType* block = nullptr; // begins with its length
        RequireIntact(DGifGetExtension(m_gif.get(), &kind, &block));
        GraphicsControlBlock control{};
        if (block && kind == GRAPHICS_EXT_FUNC_CODE && DGifExtensionToGCB(block[0], block + 1, &control))
            m_transparentIndex = control.TransparentColor;
        // Short of reading all the pixels, only a delay or a request to loop gives an animation away.
        const bool loops = block && kind == APPLICATION_EXT_FUNC_CODE &&
                           QByteArrayView(block + 1, block[0]).startsWith("NETSCAPE");
        m_animated = m_animated || loops || control.DelayTime > 0;
        while (block)
            RequireIntact(DGifGetExtensionNext(m_gif.get(), &block));
    }

    QRect Frame() const
    {
        return {m_gif->Image.Left, m_gif->Image.Top, m_gif->Image.Width, m_gif->Image.Height};
    }
    const ColorMapObject* Colors() const
    {
        return m_gif->Image.ColorMap ? m_gif->Image.ColorMap : m_gif->SColorMap;
    }

    void SetColors(Bitmap& bitmap) const
    {
        if (Colors()) {
            Palette palette;
            for (const GifColorType& color : std::span(Colors()->Colors, Colors()->ColorCount))
                palette.append(qRgb(color.Red, color.Green, color.Blue));
            bitmap.SetPalette(palette);
        }
        const Palette palette = bitmap.GetPalette();
        if (m_transparentIndex != NO_TRANSPARENT_COLOR && m_transparentIndex < palette.size())
            bitmap.transparentColor = {palette[m_transparentIndex], m_transparentIndex};
    }

    QByteArrayView m_unread;
    qint64 m_fileSize;
    std::unique_ptr<GifFileType, Closer> m_gif;
    int m_transparentIndex = NO_TRANSPARENT_COLOR;
    bool m_animated = false;
};

class GifWriter {
public:
    GifWriter(const Bitmap& bitmap, const EncodeOptions& options)
        : m_bitmap(bitmap), m_options(options), m_output(options), m_gif(EGifOpen(&m_output, Append, nullptr))
    {
        if (!m_gif)
            throw Failure(Status::NoMemory);
    }
    Q_DISABLE_COPY_MOVE(GifWriter)

    QByteArray Write()
    {
        WriteHeaders();
        std::vector<std::uint8_t> row(m_bitmap.Width());
        RowCounter counter(m_options.progress, m_bitmap.Height());
        for (const int y : RowOrder(m_bitmap.Height(), m_options.interlaced)) {
            LoadIndexes(m_bitmap, y, row);
            Check(EGifPutLine(m_gif.get(), row.data(), m_bitmap.Width()));
            counter.Advance();
        }
        m_gif.reset();
        return m_output.Take();
    }

private:
    struct Closer {
        void operator()(GifFileType* gif) const { EGifCloseFile(gif, nullptr); }
    };

    static int Append(GifFileType* gif, const GifByteType* data, int size)
    {
        return static_cast<OutputFile*>(gif->UserData)->Append(data, size) ? size : 0;
    }

    void Check(int result) const
    {
        if (result != GIF_OK)
            m_output.Fail();
    }

    void WriteHeaders()
    {
        std::vector<GifColorType> colors;
        for (const QRgb color : m_bitmap.GetPalette())
            colors.push_back(
                {GifByteType(qRed(color)), GifByteType(qGreen(color)), GifByteType(qBlue(color))});
        const ColorMapObject map{.ColorCount = static_cast<int>(colors.size()),
                                 .BitsPerPixel = m_bitmap.BitsPerPixel(),
                                 .Colors = colors.data()};
        constexpr int kBitsPerPrimary = 8;
        const auto transparent = TransparentIndex(m_bitmap);

        EGifSetGifVersion(m_gif.get(), transparent.has_value());
        Check(EGifPutScreenDesc(m_gif.get(), m_bitmap.Width(), m_bitmap.Height(), kBitsPerPrimary,
                                transparent.value_or(0), &map));
        if (transparent) {
            const GraphicsControlBlock control{.TransparentColor = *transparent};
            std::array<GifByteType, 4> block{};
            const int size = EGifGCBToExtension(&control, block.data());
            Check(EGifPutExtension(m_gif.get(), GRAPHICS_EXT_FUNC_CODE, size, block.data()));
        }
        Check(EGifPutImageDesc(m_gif.get(), 0, 0, m_bitmap.Width(), m_bitmap.Height(), m_options.interlaced,
                               nullptr));
    }

    const Bitmap& m_bitmap;
    const EncodeOptions& m_options;
    OutputFile m_output;
    std::unique_ptr<GifFileType, Closer> m_gif;
};

class Gif final : public Coder {
public:
    std::span<const Format> Formats() const override
    {
        static constexpr std::array kFormats{Format::Gif};
        return kFormats;
    }

    bool Recognizes(QByteArrayView file) const override
    {
        return file.startsWith("GIF87a") || file.startsWith("GIF89a");
    }
    FileInfo ReadInfo(QByteArrayView file) const override { return GifReader(file).Info(); }
    FileInfo ReadInfoFrom(QIODevice& file) const override { return ReadInfoFromStart(*this, file); }

    Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const override
    {
        return GifReader(file).Decode(options.progress);
    }

    std::span<const int> EncodeDepths(Format format) const override
    {
        static constexpr std::array kDepths{1, 2, 3, 4, 5, 6, 7, 8};
        return format == Format::Gif ? kDepths : std::span<const int>();
    }

    QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const override
    {
        if (std::max(bitmap.Width(), bitmap.Height()) > kLongestSide)
            throw Failure(Status::UnsupportedFormat);
        return GifWriter(bitmap, options).Write();
    }
};

} // namespace

const Coder& GifCoder()
{
    static const Gif coder;
    return coder;
}

} // namespace tessaly::imaging
