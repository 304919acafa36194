#pragma once

// Numbers as the user's locale writes them.

#include <QString>

namespace tessaly {

enum class Grouping { Off, On };

QString FormatIntLocale(qint64 number);

/// Rounds half away from zero. Negative `decimals` mean the usual two.
QString FormatDoubleLocale(double number, int decimals, Grouping grouping);

/// "999 bytes", "2.00 KB (2,048 bytes)" or "2.86 MB (3,000,000 bytes)".
QString FormatByteSize(qint64 bytes);

} // namespace tessaly
