#pragma once

// The picture search service: how it is asked, and how it answers.

#include "plugins/inet/fetch_request.h"

#include <QStringList>

#include <optional>

namespace tessaly {

/// Results come in pages of this many.
inline constexpr int kResultsPerPage = 10;

/// The address that asks for `count` results from `first` on. The service's host, port and path are read
/// from the settings at each call. Nothing when they don't make an address.
std::optional<QString> BuildQueryURL(const QString& keywords, bool findAll, int first, int count);

/// Appends the result page's links to `links`. False when the page has no body.
bool ParseResultPage(const QByteArray& page, QStringList& links);

/// Queues what the service says went wrong with the request.
void ReportServerError(const inet::InetFetchRequest& request);

} // namespace tessaly
