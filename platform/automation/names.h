#pragma once

// The bus names of a class of objects, such as "Album".

#include <QString>

namespace tessaly::automation {

inline constexpr char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";

/// The error that carries an exception: its text, then its result code.
inline constexpr char kExceptionError[] = "org.velmora.Tessaly.Error";

/// Also the bus name of a class that has a single instance.
inline QString InterfaceName(const QString& className)
{
    return "org.velmora.Tessaly." + className;
}

inline QString ObjectPath(const QString& className)
{
    return "/org/velmora/Tessaly/" + className;
}

/// A process id completes it.
inline QString InstancePrefix(const QString& className)
{
    return InterfaceName(className) + ".p";
}

} // namespace tessaly::automation
