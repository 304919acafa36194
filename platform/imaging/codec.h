#pragma once

// Picture files. The format is told from the bytes, never from a name. Every function is re-entrant, takes
// its options with the call, and throws Failure.

#include "platform/imaging/bitmap.h"
#include "platform/imaging/format.h"

#include <QByteArray>
#include <QString>

#include <stop_token>

namespace tessaly::imaging {

inline constexpr int kBestFactor = 2;
inline constexpr int kSmallestFactor = 255;

struct FileInfo {
    Format format = Format::Unknown;
    QSize size;           ///< upright, as Decode gives it
    int bitsPerPixel = 0; ///< as Decode gives it
    bool interlaced = false;
    bool progressive = false;
    QString formatName;  ///< "JPEG" for every JPEG file, with or without Exif data; "TIFF", "PNG", ...
    QString compression; ///< "None", "JPEG", "LZW", "RLE", ...
    /// An animation, or further pages, of which Decode gives only the first.
    bool hasMorePictures = false;
};

struct DecodeOptions {
    /// When valid, the caller will fit the picture inside this box, so a coder may deliver fewer pixels than
    /// the file holds, though never fewer than that fitted size.
    QSize fitInside;
    Progress progress;
    /// Once a stop is asked for, a coder that checks it ends with Status::Stopped: a preview that is no
    /// longer wanted need not be decoded to its end.
    std::stop_token stop;
};

struct EncodeOptions {
    Format format = Format::Unknown;
    int bitsPerPixel = 0; ///< 0: the bitmap's own, or the nearest that the format has
    int factor = 0;       ///< kBestFactor to kSmallestFactor for lossy formats; others are clamped
    bool progressive = false;
    bool interlaced = false;
    /// When both are JPEG files, this one's Exif, XMP, ICC and IPTC data and comments are carried over.
    QByteArrayView metadataSource;
    /// When positive, the encoding may give up with Status::Abandoned once it is larger than this.
    qint64 abandonAbove = 0;
    Progress progress;
};

/// Reads headers only.
FileInfo ReadFileInfo(QByteArrayView file);
FileInfo ReadFileInfoAt(const QString& path);

/// Decodes at the stored depth, upright.
Bitmap Decode(QByteArrayView file, const DecodeOptions& options = {});

/// Converts to the asked depth first, and writes the bitmap's transparent colour where the format can.
QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options);

bool CanDecode(Format format);
bool CanEncode(Format format);

} // namespace tessaly::imaging
