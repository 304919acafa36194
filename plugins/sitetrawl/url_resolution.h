#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace tessaly {

/// Where a page's relative links start from: its <base> when it names one (itself relative to the page),
/// else where a redirect ended, else the address that was asked for.
QUrl PageBase(const QString& url, const QString& finalUrl, const QString& documentBase);

/// The absolute address of a link, resolved as RFC 3986 says, without its fragment; empty for a link that
/// leads nowhere absolute.
QString ResolveURL(const QString& link, const QUrl& base);

/// The address as typed when it is complete; else with "http://" in front or "//" after its scheme, as
/// it seems to lack. Nothing when even that is no address with a host.
std::optional<QString> CompleteStartURL(const QString& typed);

struct HostAndDirectory {
    QString host;
    /// The path up to its last "/", or the whole path when that is its first character.
    QString directory;
};

/// Nothing for an address without a host.
std::optional<HostAndDirectory> SplitHostAndDirectory(const QString& url);

/// The path up to and including its last "/"; empty for an address without a path.
QString StartDirectory(const QString& url);

} // namespace tessaly
