#pragma once

#include "platform/imaging/format.h"
#include "plugins/framework/host_calls.h"

namespace tessaly {

/// The values are stored in the profile.
enum class ExportType { AsStored = 0, AutoCompress = 1, Convert = 2 };

struct ExportSettings {
    PictureScope scope = PictureScope::All;
    QString folder; ///< not kept in the profile
    ExportType type = ExportType::AsStored;

    // For ExportType::Convert.
    imaging::Format format = imaging::Format::Bmp;
    int bitDepth = 24;
    int quality = 0; ///< starts from the suite's general setting each time

    static ExportSettings Load();
    void Save() const;
};

} // namespace tessaly
