#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace tessaly {

struct SaverSettings {
    bool fromDatabase = true;
    QString albumId;   ///< empty: all albums but Deleted Pictures
    QString directory; ///< a folder, perhaps with a wildcard; empty: the user's pictures folder
    bool random = false;
    std::chrono::milliseconds interval{10'000};
    bool showName = true;
    bool showNotes = true;
    QString currentDatabase;

    static SaverSettings Load();
    bool Save() const;

    /// The chosen database if it still exists, else the one that the library program would open.
    std::optional<QString> FindDatabase() const;
};

} // namespace tessaly
