#pragma once

#include <QString>

#include <optional>

namespace tessaly {

/// What the running program says about itself, in the language of the resource library.
struct CFileVersionInfo {
    /// Nothing while the resource library is not loaded.
    static std::optional<CFileVersionInfo> Load();

    QString companyName;
    QString fileDescription; ///< the program's name
    QString fileVersion;
    QString legalCopyright;
    QString legalTrademarks;
    QString productName;
    QString buildType;
};

} // namespace tessaly
