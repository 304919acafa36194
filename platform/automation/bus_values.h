#pragma once

// How the values of automation members cross the bus.

#include "platform/base/errors.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QVariant>

namespace tessaly::automation {

template <typename T>
QVariant ToBus(const T& value)
{
    if constexpr (std::same_as<T, Result>)
        return static_cast<int>(value);
    else
        return QVariant::fromValue(value);
}

/// Throws Error when the other side sent another type.
template <typename T>
T FromBus(const QVariant& value)
{
    if constexpr (std::same_as<T, Result>) {
        return static_cast<Result>(FromBus<int>(value));
    } else {
        const QMetaType type = QMetaType::fromType<T>();
        const bool matches =
            value.metaType() == type ||
            (value.metaType() == QMetaType::fromType<QDBusArgument>() &&
             value.value<QDBusArgument>().currentSignature() == QDBusMetaType::typeToSignature(type));
        if (!matches)
            throw Error({}, E_TYPE_MISMATCH);
        return qdbus_cast<T>(value);
    }
}

} // namespace tessaly::automation
