#pragma once

// Builds a portable player package from an album's pictures while a progress dialog runs.

#include "player/package/package_writer.h"
#include "plugins/kitmaker/kit_settings.h"

#include <QByteArrayView>

#include <optional>

namespace tessaly {

/// A finished package, and how its bytes divide.
struct BuiltPlayer {
    QString path;
    int pictureCount = 0;
    qint64 playerBytes = 0;
    player::PackageTotals totals;
};

/// Writes the package as `target`, which must be in a folder of the user's own; the pictures are prepared on
/// all cores and stored in the album's order. Nothing when no package was made: then the file is absent,
/// and every failure is queued. A Cancel queues nothing. Messages 9005 and 9006 are queued; 9007, when the
/// size limit left pictures out, is shown at once.
std::optional<BuiltPlayer> BuildPlayer(const KitSettings& settings, IPlugInAlbum& album,
                                       QByteArrayView playerProgram, const QString& target);

} // namespace tessaly
