#pragma once

#include "shared/plugin_api/album.h"

#include <QHash>

#include <optional>

namespace tessaly {

/// What the album's source field holds.
inline constexpr int kMaxSourceLength = 255;

/// The web sources of an album's pictures, and what a run has visited. Keys are lower-cased, without a
/// password, and as long as the album's source field holds, so that a stored source matches its URL.
class KnownUrls {
public:
    /// The sources of the album's pictures from the web; with `checkUpdates`, each with its newest date.
    /// A failure is reported with the album's error information.
    Result Load(IPlugInAlbum& album, bool checkUpdates);

    static QString Key(const QString& url);

    bool Contains(const QString& url) const;
    /// The date of a picture not yet checked in this run.
    std::optional<QDateTime> DateOf(const QString& url) const;
    /// From now on it has no date: it has been visited.
    void MarkVisited(const QString& url);

private:
    QHash<QString, std::optional<QDateTime>> m_urls;
};

} // namespace tessaly
