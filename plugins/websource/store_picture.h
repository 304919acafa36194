#pragma once

// The step that the web crawler and the internet search share: a fetched picture goes into the album.

#include "shared/plugin_api/album.h"

#include <QByteArray>

namespace tessaly {

/// Where the two callers differ.
enum class StoreFlavour {
    Crawler, ///< an unexpected answer to the question skips the picture
    Search,  ///< it keeps the name made from the URL
};

/// What lasts for one run.
struct WebPictureRun {
    IPlugInAlbum& album;
    StoreFlavour flavour;
    bool storeFileRefs = true;
    bool storeThumbnails = true;
    QString storageFolder; ///< with storeFileRefs
    int maxImages = 0;     ///< 0 = none

    bool askPictureInfo = true;
    PIDetails details; ///< what the question shows, kept from one picture to the next
    int added = 0;
};

/// Adds the picture that `content` holds, from `url`, with source type Web. Data that is no picture is
/// skipped; a picture file gets the extension of its format. Answers whether it was added; throws
/// inet::CKVInetException with InetError::Cancelled for No to All and when `maxImages` is reached. Failures
/// of the album are reported with its error information, and skip the picture.
bool StorePicture(WebPictureRun& run, const QString& url, QByteArray content);

} // namespace tessaly
