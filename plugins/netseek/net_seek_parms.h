#pragma once

#include "plugins/websource/web_source_parms.h"

namespace tessaly {

/// What a search is asked to do. It crosses from Configure to Execute as a map, perhaps between programs.
struct CNetSeekParms : WebSourceParms {
    QString keywords;
    bool findAll = false;

    QVariantMap ToMap() const;
    static CNetSeekParms FromMap(const QVariantMap& map);

    /// The section "Settings" of the module's profile; "Server", "Path" and "Port" are the engine's.
    void Load();
    void Save() const;
};

} // namespace tessaly
