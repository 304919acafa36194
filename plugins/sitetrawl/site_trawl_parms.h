#pragma once

#include "plugins/websource/web_source_parms.h"

namespace tessaly {

/// What a crawl is asked to do. It crosses from Configure to Execute as a map, perhaps between programs.
struct CSiteTrawlParms : WebSourceParms {
    QString url;
    bool followLinks = true;
    bool searchOnHost = true;
    bool searchInDir = false;

    QVariantMap ToMap() const;
    /// A value that is missing or of the wrong type keeps its default.
    static CSiteTrawlParms FromMap(const QVariantMap& map);

    /// The section "Settings" of the module's profile, each value with the current one as its default. The
    /// URL is stored without a password.
    void Load();
    void Save() const;
};

} // namespace tessaly
