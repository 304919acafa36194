#pragma once

#include "platform/imaging/codec.h"
#include "platform/imaging/color_adjustment.h"
#include "platform/imaging/transform.h"
#include "shared/drives/linked_file.h"

#include <QByteArray>
#include <QColor>

class QPainter;

namespace tessaly {

/// The form in which a picture is held. The values are stored in the database.
enum class PicStorage : int {
    Empty = 0,
    Dib = 1,
    Bitmap = 2,
    Jpeg = 3,
    Reserved4 = 4,
    Monochrome = 5,
    Reserved6 = 6,
    Lossless = 7,
    Reserved8 = 8,
    Linked = 9,
    Unsized = 10,
};

enum class JpegSubFormat : int { Default = 0, Chroma422 = 2, Chroma420 = 3 };
enum class ReportErrors { No, Yes };
enum class Resampling { Smooth, Fast };
enum class Fit { Inside, Exact };
enum class StorageFormats { Any, WebOnly };

struct DepthConversion {
    bool dither = false;
    bool uniformPalette = false;
    bool force = false; ///< convert even when the depth is already right
};

struct SaveOptions {
    imaging::Format format = imaging::Format::Bmp;
    int bitsPerPixel = 0; ///< 0: as stored
    int quality = 0;      ///< the compression factor
    std::optional<QRgb> transparentColor;
    bool progressive = false;
    bool interlaced = false;
};

/// How a picture file of this format is held.
PicStorage StorageOfFormat(imaging::Format format);

/// The one picture type of the suite: decoded pixels, the bytes of a picture file, or a link to one.
/// Copies are cheap, independent and may be worked on by other threads. A member that fails queues its
/// message on the calling thread and answers false; one that is refused, because the picture is empty or
/// not decoded, has no message. Progress functions get -1 at the end.
class CPicture {
public:
    CPicture() = default;
    explicit CPicture(imaging::Bitmap bitmap);

    // Contents

    PicStorage Storage() const { return m_storage; }
    bool IsEmpty() const { return m_storage == PicStorage::Empty; }
    bool IsValid() const;
    /// Kinds 3 to 9, which need Decompress before any pixel work.
    bool IsCompressedOrLinked() const;
    /// The block of every kind but Empty and Bitmap.
    const QByteArray& Data() const { return m_data; }
    imaging::Status LastResult() const { return m_lastResult; }

    /// The file that the pixels were loaded from. It follows copies and changes, so that saving over that
    /// file keeps its Exif, XMP, ICC and IPTC data and its comments.
    const QString& Origin() const { return m_origin; }
    void SetOrigin(const QString& path);

    void Empty();
    bool Copy(const CPicture& source);
    /// A source without an origin counts as a changed version of this picture.
    void TakeFrom(CPicture& source);
    void Attach(QByteArray block, PicStorage storage);
    /// False, and empty, unless the block holds the DIB that its header describes.
    bool AttachDib(QByteArray block);
    QByteArray Detach();

    /// Turns a bitmap into a packed DIB; null for the other kinds.
    QByteArray GetDib();
    /// Turns a packed DIB into a bitmap; null for the other kinds.
    imaging::Bitmap* GetBitmap();
    imaging::Bitmap* CreateBitmap(QSize size, int bitsPerPixel);

    /// The pixels of a decoded picture, see-through where it has its transparent colour; else null.
    QImage ToImage() const;

    // Facts, read from headers without decoding

    qint64 GetDataSize() const;
    QSize GetDimensions() const;
    /// At least one pixel each way.
    QSize GetFitSize(QSize box) const;
    int GetBitsPerPixel(bool readLinkedFile = false) const;
    imaging::Format GetFileFormat() const;
    bool IsProgressive() const;
    bool IsInterlaced() const;
    /// Of a decoded picture, as RGB.
    std::optional<QRgb> GetTransparentColor() const;

    // Links

    /// A link without a serial gets that of its path's volume.
    void SetLinkedFile(const LinkedFile& link);
    std::optional<LinkedFile> GetLinkedFile() const;
    /// Where the file is now; on the main thread the user is asked for a missing one.
    std::optional<LinkedFile> FindLinkedFile() const;
    bool LoadLinkedFile(bool keepCompressed);

    // Loading and decoding

    bool LoadFile(const QString& path, ReportErrors report = ReportErrors::Yes,
                  const imaging::DecodeOptions& options = {});
    bool LoadFileKeepCompressed(const QString& path, bool prepareForStorage);
    bool LoadFromMemory(QByteArrayView file, ReportErrors report = ReportErrors::Yes,
                        const imaging::DecodeOptions& options = {});
    /// A drawing of the resource library, by its resource path: at its own size, or fitted into `box`.
    bool LoadFromResource(const QString& name, QSize box = {});
    /// Pass `options.fitInside` whenever the picture is wanted small: a JPEG then decodes many times faster.
    bool Decompress(const imaging::DecodeOptions& options = {});

    // Encoding and saving

    bool StoreCompressed(const CPicture& source, PicStorage storage, int quality = 0,
                         JpegSubFormat subFormat = JpegSubFormat::Default);
    bool StoreAsFormat(const CPicture& source, imaging::Format format, int quality = 0);
    bool StoreAsBmpData();
    bool StoreWithOptions(CPicture& target, const SaveOptions& options);
    /// Becomes the smaller of its lossless and its JPEG form, but never at the cost of its transparency,
    /// its animation or its further pages.
    bool CompactForStorage(int quality = 0, StorageFormats formats = StorageFormats::Any);
    bool PrepareForStorage(int quality = 0, StorageFormats formats = StorageFormats::Any);
    /// Both decode the picture. A failure leaves an existing file as it was.
    bool SaveFile(const QString& path, imaging::Format format, int bitsPerPixel = 0, int quality = 0);
    bool SaveFileWithOptions(const QString& path, const SaveOptions& options,
                             const imaging::Progress& progress = {});

    // Changing pixels

    bool SetColorDepth(int bitsPerPixel, const DepthConversion& conversion = {});
    bool ConvertTo1Bit(bool dither);
    bool ConvertTo24Bit();
    bool ConvertToGrayscale(const imaging::Progress& progress = {});
    bool Resize(QSize size, Resampling resampling = Resampling::Smooth, Fit fit = Fit::Inside);
    /// In place when there is no target.
    bool ResizeInto(QSize size, Resampling resampling, CPicture* target,
                    const imaging::Progress& progress = {});
    bool Crop(const QRect& rect);
    bool CopyRectFrom(const CPicture& source, const QRect& rect);
    bool Rotate(int degrees, const imaging::Progress& progress = {});
    bool Flip(imaging::FlipDirection direction, const imaging::Progress& progress = {});
    bool ApplyColorAdjustment(const imaging::ColorAdjustment& adjustment,
                              const imaging::Progress& progress = {});
    /// Makes this picture a display copy of `source`, or of itself.
    bool PrepareForScreen(const CPicture* source = nullptr, const imaging::ColorAdjustment& adjustment = {});

    // Drawing and the clipboard

    /// At its natural size from the rectangle's corner, or a text that says why not.
    void Draw(QPainter& painter, const QRect& rect) const;
    /// Scales only what the painter's clip exposes. A null `source` is the whole picture. From twice its
    /// size up, pixels stay crisp unless the painter has the SmoothPixmapTransform hint.
    void Paint(QPainter& painter, const QRectF& destination, const QRect& source = {},
               bool transparent = true) const;
    void PaintOnColor(QPainter& painter, const QRectF& destination, const QRect& source, QColor color) const;

    /// Leaves the picture empty.
    bool CopyToClipboard();
    bool PasteFromClipboard();

private:
    /// Runs toolkit calls and keeps their result.
    bool Attempt(const std::function<void()>& work);
    /// Replaces the pixels of a decoded picture.
    bool Transform(const std::function<imaging::Bitmap(const imaging::Bitmap&)>& change,
                   const imaging::Progress& progress = {});
    bool EncodeFrom(const imaging::Bitmap& bitmap, const imaging::EncodeOptions& options, PicStorage storage);
    bool StoreUncompacted();

    /// These keep the origin.
    void Hold(imaging::Bitmap bitmap);
    void Hold(QByteArray block, PicStorage storage);

    /// Null unless the picture is a bitmap or a sound DIB.
    imaging::Bitmap Pixels() const;
    bool HoldsFileData() const;
    std::optional<imaging::FileInfo> ReadInfo() const;

    PicStorage m_storage = PicStorage::Empty;
    QByteArray m_data;
    imaging::Bitmap m_bitmap;
    QString m_origin;
    imaging::Status m_lastResult = imaging::Status::Ok;
};

} // namespace tessaly
