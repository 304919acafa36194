#pragma once

#include "plugins/netpublish/web_site.h"

#include <optional>

namespace tessaly {

/// How a picture is to be shown: within the limits when shrunk, and framed or not.
struct WebImageForm {
    QSize limits;
    bool shrink = true;
    FrameKind frame = FrameKind::None;
};

/// A picture encoded in a format that browsers show, not yet written.
struct EncodedImage {
    QByteArray bytes;
    imaging::Format format = imaging::Format::Unknown;
    int width = 0;
};

/// ".gif", ".jpg" or ".png"; empty for a format that browsers don't show.
QString WebImageExtension(imaging::Format format);

/// Shrinks, frames and encodes the picture. A JPEG, PNG or GIF keeps its format; others become one that
/// browsers show. Nothing after a failure, which is queued. Any thread may call it.
std::optional<EncodedImage> MakeWebImage(IPIPicture& picture, IPlugInAlbum& album, const WebImageForm& form);

/// Writes the image into the output folder as `baseName` and its extension, in place of any old file only
/// once it is complete, and records it for the upload. Answers the file name; nothing after a failure,
/// which is queued.
std::optional<QString> SaveWebImage(WebSite& site, const EncodedImage& image, const QString& baseName);

/// The buttons, background and decoration of the style. The first failure ends it.
Result SaveSiteImages(WebSite& site, IPlugInAlbum& album);

} // namespace tessaly
