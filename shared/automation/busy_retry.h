#pragma once

#include "platform/automation/proxy.h"
#include "platform/base/result.h"

#include <chrono>
#include <functional>

namespace tessaly {

/// Makes `call` every kBusyRetryInterval until its answer is other than busy (E_ALBUM_BUSY), for at most
/// `limit`; meanwhile windows are painted and incoming calls answered, but the user's input waits. A server
/// that stays busy until then is one that does not answer: Error with E_SERVER_NOT_ANSWERING. Whatever `call`
/// throws goes on to the caller.
Result RetryWhileBusy(const std::function<Result()>& call,
                      std::chrono::milliseconds limit = automation::kBusyTimeLimit);

} // namespace tessaly
