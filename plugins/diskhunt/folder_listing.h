#pragma once

// The disk as a search sees it.

#include "plugins/diskhunt/disk_hunt_parms.h"

#include <QRegularExpression>

namespace tessaly {

struct FoundFile {
    QString path;
    qint64 modified = 0; ///< milliseconds since the epoch
    qint64 touched = 0;  ///< likewise, by this machine's clock: when it was last written, renamed or dated
};

/// Both lists are sorted.
struct FolderListing {
    std::vector<FoundFile> files; ///< those whose names are looked for
    QStringList folders;          ///< without links, and without those that no search enters
    int fileCount = 0;            ///< of any name
};

class FolderLister {
public:
    explicit FolderLister(const CDiskHuntParms& parms);

    /// Empty for a folder that can't be read.
    FolderListing List(const QString& folder) const;

private:
    bool IsWanted(const QString& name) const;
    bool IsExcluded(const QString& path) const;

    std::optional<QRegularExpression> m_wildcard;
    QSet<QString> m_excluded;
};

/// Judged by its header.
bool IsPictureFile(const QString& path);

/// The deepest folder that is left of a missing file's path. Nothing when the file is there, and when that
/// can't be told: behind a folder that can't be read, or a link that leads nowhere.
std::optional<QString> RemainsOfPath(const QString& path);

} // namespace tessaly
