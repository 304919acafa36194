#pragma once

// A picture shrunk to a given size by averaging the pixels each target pixel covers, so that photos keep
// their detail without the shimmer of dropped pixels.

#include "player/viewer/image.h"

namespace tessaly::viewer {

/// `image` at width x height; no larger than the picture itself.
Image Shrink(const Image& image, int width, int height);

struct FitBox {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Where a picture goes in an area: shrunk to fit, never enlarged, centred.
FitBox FitInto(int pictureWidth, int pictureHeight, int areaX, int areaY, int areaWidth, int areaHeight);

} // namespace tessaly::viewer
