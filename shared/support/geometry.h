#pragma once

#include <QSize>

namespace tessaly {

/// value x numerator / denominator without overflow, rounded half away from zero; -1 when there is no answer.
int MulDiv(int value, int numerator, int denominator);

/// The largest size with the proportions of `reference` that fits in `size`. Negative sides keep their sign.
QSize FitSizeInside(QSize size, QSize reference);

/// The smallest size with the proportions of `reference` that covers `size`.
QSize FitSizeAround(QSize size, QSize reference);

/// The primary screen without the desktop's panels.
QSize GetWorkAreaSize();

} // namespace tessaly
