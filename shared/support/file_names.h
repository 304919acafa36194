#pragma once

#include <QString>

#include <optional>

namespace tessaly {

inline constexpr int kMaxFileNameBytes = 255;
/// For a file that replaces another by being written beside it first, under its name and ".XXXXXX".
inline constexpr int kMaxReplacingFileNameBytes = kMaxFileNameBytes - 7;

/// Turns a title into the name of one file, which can't lead out of its folder. Forbidden and control
/// characters become `replacement`, or are dropped for a null one; the result may be empty. Lower `maxBytes`
/// to leave room for an extension.
QString MakeFileName(const QString& text, QChar replacement, int maxBytes = kMaxFileNameBytes);

/// Creates an empty file that only its owner can read, named like "~lmp1a2b.tmp", and answers its path. Three
/// characters of the extension and of the prefix are used. The caller deletes it.
std::optional<QString> CreateTempFile(const QString& extension = {}, const QString& prefix = {},
                                      const QString& folder = {});

/// "<Documents>/Media Libraries/Tessaly Studio", whether or not it exists.
QString DefaultMediaLibrariesFolder();

/// Where the database and archives live: the first that exists of the folder that the settings name, the
/// default folder and the home folder.
std::optional<QString> GetMediaLibrariesFolder();

/// A stored path as a list shows it, on one line and in its own order: each control character, line or
/// paragraph separator and direction mark appears as an escape, "\t", "\n" and "\r" for tabs and line ends,
/// "\x1b" or "\u202e" for the others.
QString ShownPath(const QString& path);

/// The bytes that can still be written on the volume of `path`, which need not exist yet, keeping a little
/// in reserve; nothing when that can't be told.
std::optional<qint64> FreeDiskSpace(const QString& path);

/// Whether the volume of `path`, which need not exist yet, has room; true when that can't be told.
bool HasEnoughDiskSpace(const QString& path, qint64 bytes);

} // namespace tessaly
