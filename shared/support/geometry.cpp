#include "shared/support/geometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <utility>

namespace tessaly {

int MulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const qint64 product = qint64{value} * numerator;
    const qint64 divisor = std::abs(qint64{denominator});
    const qint64 magnitude = (std::abs(product) + divisor / 2) / divisor;
    const qint64 result = (product < 0) == (denominator < 0) ? magnitude : -magnitude;
    return std::in_range<int>(result) ? static_cast<int>(result) : -1;
}

QSize FitSizeInside(QSize size, QSize reference)
{
    if (reference.width() == 0 || reference.height() == 0)
        return size;
    int width = std::abs(size.width());
    int height = std::abs(size.height());
    if (qint64{height} * reference.width() <= qint64{width} * reference.height())
        width = MulDiv(reference.width(), height, reference.height());
    else
        height = MulDiv(width, reference.height(), reference.width());
    return {size.width() < 0 ? -width : width, size.height() < 0 ? -height : height};
}

QSize FitSizeAround(QSize size, QSize reference)
{
    if (reference.width() == 0 || reference.height() == 0)
        return size;
    if (qint64{size.height()} * reference.width() >= qint64{size.width()} * reference.height())
        return {MulDiv(reference.width(), size.height(), reference.height()), size.height()};
    return {size.width(), MulDiv(size.width(), reference.height(), reference.width())};
}

QSize GetWorkAreaSize()
{
    return QGuiApplication::primaryScreen()->availableSize();
}

} // namespace tessaly
