#pragma once

#include "plugins/inet/inet_exception.h"

#include <curl/curl.h>

#include <QByteArray>

namespace tessaly::inet {

/// What every transfer of a session shares: its agent, the trusted certificates, the schemes that may be
/// opened and followed, and large reads.
void SetCommonOptions(CURL* easy, const QByteArray& agent);

InetError ErrorOf(CURLcode code);

/// Failures that the server's own reply explains best.
bool IsServerRefusal(CURLcode code);

} // namespace tessaly::inet
