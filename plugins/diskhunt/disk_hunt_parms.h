#pragma once

#include "plugins/framework/storage_panel.h"

namespace tessaly {

/// What Configure tells Execute.
struct CDiskHuntParms {
    QString startDir;
    bool subdirs = true;
    /// Files are chosen by `fileSpec` instead of by the known extensions.
    bool wildcard = false;
    QString fileSpec;
    bool syncAlbum = true;
    StorageOptions storage;

    QVariantMap ToMap() const;
    /// What is missing keeps its default.
    static CDiskHuntParms FromMap(const QVariantMap& map);

    /// The file search's last choices.
    static CDiskHuntParms Load();
    void Save() const;
};

/// The card loader's last choices.
StorageOptions LoadCardStorage();
void SaveCardStorage(const StorageOptions& storage);

} // namespace tessaly
