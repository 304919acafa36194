#pragma once

// Which database a program works on when nobody has named one.

#include <QString>

#include <optional>

namespace tessaly {

/// Also the name of the empty library in the install folder.
inline constexpr char kLibraryFileName[] = "Tessaly.mdb";

/// The one that the library program opened last, else the one in the media-libraries folder, if it exists.
std::optional<QString> FindLibrary();

/// Lets the user point to one. A backup is refused with a message.
std::optional<QString> AskForLibrary();

} // namespace tessaly
