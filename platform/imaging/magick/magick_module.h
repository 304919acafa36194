#pragma once

// What the module that holds Magick++ offers. No exception crosses this interface.

#include "../status.h"

#include <QByteArray>
#include <QImage>

namespace tessaly::imaging {

struct MagickRequest {
    const char* coder = nullptr; ///< Magick++'s name for the format
    int scene = 0;               ///< which of the file's pictures
    QSize size;                  ///< as its header states
    bool keepAlpha = false;
    bool applyOrientation = false;
    double density = 0; ///< dots per inch, for drawings
};

/// Any thread may call it; the calls take turns.
class MagickModule {
public:
    /// A picture with a palette keeps it.
    virtual Status Read(QByteArrayView file, const MagickRequest& request, QImage& picture) const = 0;

protected:
    ~MagickModule() = default;
};

/// Null when the library can't be confined to the formats that we ask of it.
extern "C" Q_DECL_EXPORT const MagickModule* OpenMagickModule();

} // namespace tessaly::imaging
