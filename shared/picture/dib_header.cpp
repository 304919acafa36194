#include "shared/picture/dib_header.h"

#include "platform/imaging/dib.h"

namespace tessaly {

QSize DibSize(QByteArrayView dib)
{
    const auto format = imaging::ReadDibFormat(dib);
    return format ? format->size : QSize(0, 0);
}

int DibBitCount(QByteArrayView dib)
{
    const auto format = imaging::ReadDibFormat(dib);
    return format ? format->bitsPerPixel : 0;
}

const char* DibBits(QByteArrayView dib)
{
    const auto layout = imaging::ReadDibLayout(dib);
    return layout ? dib.data() + layout->bitsOffset : nullptr;
}

char* DibBits(QByteArray& dib)
{
    const auto layout = imaging::ReadDibLayout(dib);
    return layout ? dib.data() + layout->bitsOffset : nullptr;
}

qint64 DibImageSize(QByteArrayView dib)
{
    const auto layout = imaging::ReadDibLayout(dib);
    return layout ? layout->imageSize : 0;
}

} // namespace tessaly
