#pragma once

// libjpeg's two objects, which read from and write to memory and throw Failure.

#include "platform/imaging/coders/library_support.h"

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace tessaly::imaging {

/// An application or comment segment of a JPEG file, in which metadata is kept.
struct JpegSegment {
    int marker = 0;
    QByteArray data;
};

inline constexpr int kExifMarker = JPEG_APP0 + 1; ///< XMP shares it
inline constexpr int kIccMarker = JPEG_APP0 + 2;
inline constexpr int kIptcMarker = JPEG_APP0 + 13;
inline constexpr QByteArrayView kExifPrefix("Exif\0\0", 6);

class JpegReader {
public:
    /// Reads the headers. The bytes must outlive the reader.
    explicit JpegReader(QByteArrayView file);
    Q_DISABLE_COPY_MOVE(JpegReader)

    FileInfo Info() const;
    bool IsCmyk() const { return m_jpeg.num_components == 4; }
    int Orientation() const;
    /// Throws when the headers promise more pixels than the file can hold.
    void CheckSize() const;

    /// Those before the first scan.
    std::vector<JpegSegment> Segments() const;

    /// Once only.
    Bitmap Decode(const DecodeOptions& options);

private:
    struct Decompressor : jpeg_decompress_struct {
        ~Decompressor() { jpeg_destroy_decompress(this); }
    };

    static JpegReader& Of(j_common_ptr jpeg) { return *static_cast<JpegReader*>(jpeg->client_data); }
    bool MeansLostPixels(int warning) const;
    QSize StoredSize() const;
    bool StartsWithExif() const;
    void ReadRows(Bitmap& bitmap, const Progress& progress);

    ErrorTrap m_trap{Status::ReadFailed};
    jpeg_error_mgr m_errors{};
    jpeg_progress_mgr m_monitor{};
    Decompressor m_jpeg{};
    QByteArrayView m_file;
    QByteArrayView m_headers; ///< the file up to its first scan
    bool m_mayLackEndMarker = false;
};

/// The bitmap is 24-bit, or 8-bit with the grey levels as indexes. The first segment is the Exif one, if any.
QByteArray WriteJpeg(const Bitmap& bitmap, const EncodeOptions& options,
                     const std::vector<JpegSegment>& segments);

} // namespace tessaly::imaging
