#pragma once

// Readable values in the reports of failed comparisons.

#include <QDateTime>
#include <QDebug>
#include <QRect>
#include <QString>

#include <concepts>
#include <ostream>

template <typename T>
concept PrintedByQDebug =
    std::same_as<T, QSize> || std::same_as<T, QPoint> || std::same_as<T, QRect> || std::same_as<T, QDateTime>;

template <PrintedByQDebug T>
std::ostream& operator<<(std::ostream& stream, const T& value)
{
    return stream << QDebug::toString(value).toStdString();
}

inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << QDebug::toString(text).toStdString();
}

inline void PrintTo(const QByteArray& bytes, std::ostream* stream)
{
    constexpr int kShown = 64;
    *stream << bytes.size() << " bytes " << QDebug::toString(bytes.left(kShown)).toStdString();
}
