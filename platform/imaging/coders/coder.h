#pragma once

#include "platform/imaging/codec.h"

#include <QIODevice>

#include <span>

namespace tessaly::imaging {

/// One family of file formats. Coders hold no state, trust nothing in a file, and throw Failure.
class Coder {
public:
    virtual ~Coder() = default;

    /// The formats that Decode reads.
    virtual std::span<const Format> Formats() const = 0;

    /// A quick look at the length and the first 4096 bytes; never throws.
    virtual bool Recognizes(QByteArrayView file) const = 0;

    /// These two are called only for a file that was recognised.
    virtual FileInfo ReadInfo(QByteArrayView file) const = 0;
    virtual Bitmap Decode(QByteArrayView file, const DecodeOptions& options) const = 0;

    /// ReadInfo for a file that is not in memory. Unless overridden, it reads the whole file.
    virtual FileInfo ReadInfoFrom(QIODevice& file) const { return ReadInfo(file.readAll()); }

    /// The depths, ascending, at which a format can be written; none when it can't.
    virtual std::span<const int> EncodeDepths(Format format) const = 0;

    /// A format without a palette: its 8-bit bitmaps reach Encode with the grey levels as their indexes.
    virtual bool EightBitsAreGray(Format) const { return false; }

    /// The bitmap has one of the format's depths.
    virtual QByteArray Encode(const Bitmap& bitmap, const EncodeOptions& options) const = 0;
};

/// Every coder, in the order in which they are asked: formats without a signature come last.
std::span<const Coder* const> Coders();

} // namespace tessaly::imaging
