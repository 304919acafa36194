#pragma once

// An archive is a database of its own that holds one album. These functions throw: UserAbort after Stop or a
// queued message, else an Error.

#include "platform/base/atomic_file.h"
#include "shared/database/library_database.h"

namespace tessaly {

inline constexpr char kArchiveExtension[] = "tsa";

/// Whether the files of linked pictures, and sound files, go into the archive.
enum class ExternalFiles { Leave, Load };

struct ArchiveCounts {
    int saved = 0;
    int total = 0;

    bool operator==(const ArchiveCounts&) const = default;
};

/// Called before the first picture and after each; answers whether to go on.
using ArchiveProgress = std::function<bool(int done, int total)>;

/// The text that refuses `path` as an archive because it is the library's own file or one of its journals,
/// by whatever spelling or link; empty for any other path.
QString RefusalOfArchivePath(const QString& libraryPath, const QString& path);

/// Makes the new file an empty archive.
void CopyArchiveTemplate(FileReplacement& target);

/// Adds the album to the archive, wholly or not at all. A picture that can't be read is left out, silently.
ArchiveCounts WriteAlbumArchive(LibraryDatabase& library, const QString& albumId, LibraryDatabase& archive,
                                ExternalFiles files, const ArchiveProgress& progress = {});

/// Writes a new archive beside `path` and renames it over whatever is there, which so outlives a failure or
/// Stop. The library's own files are refused.
ArchiveCounts SaveAlbumArchive(LibraryDatabase& library, const QString& albumId, const QString& path,
                               ExternalFiles files, const ArchiveProgress& progress = {});

} // namespace tessaly
