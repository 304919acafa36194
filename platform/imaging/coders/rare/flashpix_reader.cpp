#include "platform/imaging/coders/rare/flashpix_reader.h"

#include "platform/imaging/coders/bytes.h"
#include "platform/imaging/coders/rare/flashpix_layout.h"
#include "platform/imaging/coders/rare/jpeg_tile_reader.h"
#include "platform/imaging/coders/rare/property_set.h"
#include "platform/imaging/coders/rare/reduced_tiles.h"

#include <array>

namespace tessaly::imaging {
namespace {

using namespace flashpix;

/// A resolution's number may take a byte of a property id, and a picture has no more pixels than this allows.
constexpr std::uint32_t kMostResolutions = 32;
/// A single-colour tile costs a header of 16 bytes.
constexpr double kMostPixelsPerByte = double(kTileSide * kTileSide) / kTileHeaderSize;

struct Channels {
    ColorSpace space = ColorSpace::Monochrome;
    int count = 0;
    bool opaque = true;

    int BitsPerPixel() const { return !opaque ? 32 : space == ColorSpace::Monochrome ? 8 : 24; }
};

struct Tile {
    qint64 offset = 0; ///< in the data stream
    qint64 length = 0;
    Compression compression;
    std::array<std::uint8_t, 4> subtype;
};

Channels ChannelsOf(QByteArrayView color)
{
    ByteReader in(color);
    in.Skip(4);
    const std::uint32_t count = in.U32();
    RequireIntact(count >= 1 && count <= kMostChannels);
    Channels channels{.count = int(count)};
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t code = in.U32() & ~kUncalibrated;
        const auto space = static_cast<ColorSpace>(code >> 16);
        const std::uint32_t index = code & 0xFFFF & ~kHasOpacity;
        if (i == 0)
            channels.space = space;
        const bool isOpacity = index == kOpacity;
        if (space != channels.space || (isOpacity ? i != count - 1 : index != i))
            throw Failure(Status::UnsupportedFormat);
        if (isOpacity)
            channels.opaque = false;
    }
    const int colors = channels.count - (channels.opaque ? 0 : 1);
    const int expected = channels.space == ColorSpace::Monochrome ? 1 : 3;
    const bool knownSpace = channels.space == ColorSpace::Monochrome ||
                            channels.space == ColorSpace::NifRgb || channels.space == ColorSpace::PhotoYcc;
    if (!knownSpace || colors != expected)
        throw Failure(Status::UnsupportedFormat);
    return channels;
}

std::uint8_t Clamped(double value)
{
    return static_cast<std::uint8_t>(std::clamp(value + 0.5, 0.0, 255.0));
}

/// PhotoYCC as it is coded in eight bits.
QRgb FromPhotoYcc(int luma, int blueChroma, int redChroma)
{
    const double l = 1.3584 * luma;
    const double c1 = 2.2179 * (blueChroma - 156);
    const double c2 = 1.8215 * (redChroma - 137);
    return qRgb(Clamped(l + c2), Clamped(l - 0.194 * c1 - 0.509 * c2), Clamped(l + c1));
}

class FlashPixFile {
public:
    /// Reads the file's bytes, or its device, as far as it needs.
    template <typename File>
    explicit FlashPixFile(File& file) : m_storage(file)
    {
        const auto contents = m_storage.Stream({kStore, kContents});
        // The library leaves out a stream that claims more bytes than the file holds.
        if (!contents)
            throw Failure(m_storage.RootClass() == kImageClass ? Status::ReadFailed
                                                               : Status::UnsupportedFormat);
        m_contents = *contents;
        const PropertySetReader properties(m_contents);
        const std::uint32_t count = properties.Unsigned(property::kResolutionCount).value_or(0);
        RequireIntact(count >= 1 && count <= kMostResolutions);
        for (std::uint32_t number = 0; number < count; ++number)
            m_sizes.push_back(SizeOf(properties, int(number)));
        const QSize largest(int(properties.Unsigned(property::kWidth).value_or(0)),
                            int(properties.Unsigned(property::kHeight).value_or(0)));
        RequireIntact(!largest.isEmpty() && largest == m_sizes.back());
        RequireIntact(
            std::ranges::all_of(m_sizes, [&](QSize size) { return largest.expandedTo(size) == largest; }));
        CheckPlausible(largest, file.size(), kMostPixelsPerByte);
    }

    QSize Size() const { return m_sizes.back(); }

    /// The smallest resolution that holds at least the pixels that the box will show.
    int ResolutionFor(QSize box) const
    {
        if (!box.isValid())
            return int(m_sizes.size()) - 1;
        const QSize shown = Size().boundedTo(Size().scaled(box, Qt::KeepAspectRatio));
        const auto found = std::ranges::find_if(m_sizes, [&](QSize size) {
            return size.width() >= shown.width() && size.height() >= shown.height();
        });
        return int(found - m_sizes.begin());
    }

    Channels ChannelsAt(int number) const
    {
        const auto color = PropertySetReader(m_contents).Blob(property::Of(property::kSubimageColor, number));
        RequireIntact(color.has_value());
        return ChannelsOf(*color);
    }

    FileInfo Info() const
    {
        const int number = int(m_sizes.size()) - 1;
        const Channels channels = ChannelsAt(number);
        const std::vector<Tile> tiles = TilesAt(number, channels, DataSizeAt(number));
        const bool jpeg = std::ranges::any_of(
            tiles, [](const Tile& tile) { return tile.compression == Compression::Jpeg; });
        return {.format = jpeg ? Format::FlashPixJpeg : Format::FlashPix,
                .size = Size(),
                .bitsPerPixel = channels.BitsPerPixel(),
                .formatName = "FPX",
                .compression = jpeg ? "JPEG" : "None"};
    }

    /// A picture wanted small is reduced while its tiles are read, so that it is never held at full size.
    Bitmap Decode(const DecodeOptions& options) const
    {
        const int number = ResolutionFor(options.fitInside);
        const Channels channels = ChannelsAt(number);
        // Every resolution has the depth that the file's information gives.
        RequireIntact(channels.BitsPerPixel() == ChannelsAt(int(m_sizes.size()) - 1).BitsPerPixel());
        const QByteArray data = StreamAt(number, kTileData);
        const std::vector<Tile> tiles = TilesAt(number, channels, data.size());
        const QSize size = m_sizes[number];
        const QSize shown = ReducedTiles::SizeFor(size, options.fitInside);
        std::optional<ReducedTiles> reduced;
        if (shown != size)
            reduced.emplace(size, shown, channels.count, kTileSide);
        Bitmap bitmap(shown, channels.BitsPerPixel());
        const auto storeRow = [&](int row, std::span<const std::uint8_t> samples) {
            Store(samples, bitmap.Width(), channels, QRect(0, row, bitmap.Width(), 1), bitmap);
        };
        JpegTileReader jpeg;
        int loadedTables = 0;
        std::vector<std::uint8_t> samples(std::size_t(kTileSide * kTileSide * channels.count));
        RowCounter counter(options.progress, size.height());
        const int across = TilesAcross(size.width());
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            if (options.stop.stop_requested())
                throw Failure(Status::Stopped);
            const Tile& tile = tiles[i];
            const QRect area =
                QRect(QPoint(int(i % across), int(i / across)) * kTileSide, QSize(kTileSide, kTileSide))
                    .intersected(QRect(QPoint(), size));
            if (reduced && area.left() == 0)
                reduced->Finish(area.top(), storeRow);
            if (reduced && tile.compression == Compression::SingleColor) {
                reduced->Fill(std::span(tile.subtype).first(channels.count), area);
            } else {
                const QByteArrayView bytes = QByteArrayView(data).sliced(tile.offset, tile.length);
                const int stride = Unpack(tile, bytes, channels, area.size(), jpeg, loadedTables, samples);
                if (reduced)
                    reduced->Add(samples, stride, area);
                else
                    Store(samples, stride, channels, area, bitmap);
            }
            if (area.right() == size.width() - 1)
                counter.Advance(area.height());
        }
        if (reduced)
            reduced->Finish(size.height(), storeRow);
        return bitmap;
    }

private:
    static QSize SizeOf(const PropertySetReader& properties, int number)
    {
        const auto width = properties.Unsigned(property::Of(property::kSubimageWidth, number));
        const auto height = properties.Unsigned(property::Of(property::kSubimageHeight, number));
        RequireIntact(width && height && *width > 0 && *height > 0 && *width <= INT_MAX &&
                      *height <= INT_MAX);
        return QSize(int(*width), int(*height));
    }

    QByteArray StreamAt(int number, const QString& name) const
    {
        const auto stream = m_storage.Stream({kStore, ResolutionStorage(number), name});
        RequireIntact(stream.has_value());
        return *stream;
    }

    qint64 DataSizeAt(int number) const
    {
        const auto size = m_storage.StreamSize({kStore, ResolutionStorage(number), kTileData});
        RequireIntact(size.has_value());
        return *size;
    }

    /// The tiles of one resolution, each checked to lie inside its data stream.
    std::vector<Tile> TilesAt(int number, const Channels& channels, qint64 dataSize) const
    {
        const QByteArray headers = StreamAt(number, kTileHeaders);
        ByteReader in(headers);
        in.Skip(kStreamHeaderSize + 4);
        const std::uint32_t width = in.U32();
        const std::uint32_t height = in.U32();
        const std::uint32_t count = in.U32();
        const std::uint32_t tileWidth = in.U32();
        const std::uint32_t tileHeight = in.U32();
        const std::uint32_t channelCount = in.U32();
        const std::uint32_t tableStart = in.U32();
        const std::uint32_t entrySize = in.U32();
        const QSize expected = m_sizes[number];
        RequireIntact(
            QSize(int(width), int(height)) == expected && tileWidth == kTileSide && tileHeight == kTileSide &&
            int(channelCount) == channels.count && entrySize >= kTileHeaderSize &&
            qint64{count} == qint64{TilesAcross(expected.width())} * TilesAcross(expected.height()));

        ByteReader table(headers);
        table.Seek(kStreamHeaderSize + qint64{tableStart});
        RequireIntact(table.Remaining() / entrySize >= count);
        std::vector<Tile> tiles;
        tiles.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            ByteReader entry(table.Bytes(entrySize));
            const std::uint32_t offset = entry.U32();
            const std::uint32_t length = entry.U32();
            const auto compression = static_cast<Compression>(entry.U32());
            Tile tile{.compression = compression};
            for (auto& byte : tile.subtype)
                byte = entry.U8();
            if (compression != Compression::SingleColor) {
                tile.offset = kStreamHeaderSize + qint64{offset};
                tile.length = length;
                RequireIntact(tile.offset <= dataSize && tile.length <= dataSize - tile.offset);
            }
            tiles.push_back(tile);
        }
        return tiles;
    }

    /// Fills the samples and gives their row length in pixels.
    int Unpack(const Tile& tile, QByteArrayView bytes, const Channels& channels, QSize area,
               JpegTileReader& jpeg, int& loadedTables, std::vector<std::uint8_t>& samples) const
    {
        const int count = channels.count;
        switch (tile.compression) {
        case Compression::None: {
            // Tiles at the edges are whole, or else cut to the picture.
            const bool whole = bytes.size() >= qsizetype(samples.size());
            RequireIntact(whole || bytes.size() >= qsizetype(area.width()) * area.height() * count);
            const int stride = whole ? kTileSide : area.width();
            std::copy_n(bytes.data(), std::min<qsizetype>(bytes.size(), samples.size()), samples.begin());
            return stride;
        }
        case Compression::SingleColor:
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = tile.subtype[i % count];
            return kTileSide;
        case Compression::Jpeg: {
            const int tables = tile.subtype[int(JpegSubtype::TableIndex)];
            if (tables != 0 && tables != loadedTables) {
                const auto stream =
                    PropertySetReader(m_contents).Blob(property::Of(property::kJpegTables, tables));
                RequireIntact(stream.has_value());
                jpeg.LoadTables(*stream);
                loadedTables = tables;
            }
            const bool converted = tile.subtype[int(JpegSubtype::ColorConversion)] != 0;
            jpeg.Read(bytes, count, converted, area, kTileSide, samples);
            return kTileSide;
        }
        }
        throw Failure(Status::UnsupportedFormat);
    }

    static void Store(std::span<const std::uint8_t> samples, int stride, const Channels& channels, QRect area,
                      Bitmap& bitmap)
    {
        const int count = channels.count;
        for (int y = 0; y < area.height(); ++y) {
            const std::uint8_t* in = samples.data() + std::size_t(y) * stride * count;
            std::uint8_t* out = bitmap.MutableRow(area.top() + y);
            for (int x = 0; x < area.width(); ++x, in += count) {
                const int column = area.left() + x;
                if (channels.BitsPerPixel() == 8) {
                    out[column] = in[0];
                    continue;
                }
                const QRgb color = channels.space == ColorSpace::Monochrome ? qRgb(in[0], in[0], in[0])
                                   : channels.space == ColorSpace::PhotoYcc
                                       ? FromPhotoYcc(in[0], in[1], in[2])
                                       : qRgb(in[0], in[1], in[2]);
                if (channels.opaque) {
                    std::uint8_t* pixel = out + 3 * column;
                    pixel[0] = qRed(color);
                    pixel[1] = qGreen(color);
                    pixel[2] = qBlue(color);
                } else {
                    reinterpret_cast<QRgb*>(out)[column] = (color & RGB_MASK) | QRgb(in[count - 1]) << 24;
                }
            }
        }
    }

    CompoundReader m_storage;
    QByteArray m_contents;
    std::vector<QSize> m_sizes; ///< by number
};

} // namespace

FileInfo ReadFlashPixInfo(QByteArrayView file)
{
    return FlashPixFile(file).Info();
}

FileInfo ReadFlashPixInfo(QIODevice& file)
{
    return FlashPixFile(file).Info();
}

Bitmap DecodeFlashPix(QByteArrayView file, const DecodeOptions& options)
{
    return FlashPixFile(file).Decode(options);
}

} // namespace tessaly::imaging
