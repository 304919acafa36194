#pragma once

// JPEG bytes held in memory to an Image. A broken file, or one too large to hold, gives nothing: a bad
// picture on a disc or in a package never takes the viewer down by itself.

#include "player/viewer/image.h"

#include <optional>
#include <span>

namespace tessaly::viewer {

struct DecodeOptions {
    /// Turn the picture as its EXIF orientation says, so that it comes out upright.
    bool upright = true;
    /// When set, the decoder may shrink by 1/2, 1/4 or 1/8 while each side stays at least this large:
    /// thumbnails cost a fraction of a full decode.
    int atLeastWidth = 0;
    int atLeastHeight = 0;
};

/// Larger pictures are refused rather than risked: 2^28 pixels is 768 MB of RGB.
inline constexpr uint64_t kMostPixels = uint64_t{1} << 28;

std::optional<Image> DecodeJpeg(std::span<const uint8_t> bytes, const DecodeOptions& options = {});

/// 1 (as stored) to 8, as EXIF numbers them; 1 when the bytes carry no orientation.
int ExifOrientation(std::span<const uint8_t> app1);

/// The picture turned or mirrored as orientation 1-8 asks.
Image Orient(Image image, int orientation);

} // namespace tessaly::viewer
