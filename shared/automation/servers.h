#pragma once

// Which program of the suite serves which class of automation objects, such as "Picture".

#include <QString>

namespace tessaly {

/// The sibling in the install folder, else the program that has registered itself; empty when there is none.
QString FindServerProgram(const QString& className);

/// For the switch "/Register": notes in the machine settings that this program serves the class.
bool RegisterServer(const QString& className);

/// Starts the class's program and answers the bus name of its object. Throws Error.
QString StartServer(const QString& className);

} // namespace tessaly
