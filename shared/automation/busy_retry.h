#pragma once

#include "platform/automation/proxy.h"
#include "platform/base/result.h"

#include <chrono>
#include <functional>

namespace tessaly {

/// Makes `call` every kBusyRetryInterval until its answer is other than busy (E_ALBUM_BUSY), for at most
/// `limit`. Meanwhile windows are painted and incoming calls answered, and the progress window, which appears
/// after a moment, takes the user's input: its Stop ends the wait with E_CANCELLED. A server that stays busy
/// until the limit is told as busy: Error with E_ALBUM_BUSY. Whatever `call` throws goes on to the caller.
Result RetryWhileBusy(const std::function<Result()>& call,
                      std::chrono::milliseconds limit = automation::kBusyTimeLimit);

} // namespace tessaly
