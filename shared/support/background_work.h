#pragma once

#include <functional>

namespace tessaly {

/// Runs `work` on the thread pool and waits for it under the busy cursor. Windows are painted meanwhile, and
/// take input only if a modal dialog stands guard. What the work reports or throws is queued here.
bool RunInBackground(const std::function<bool()>& work);

} // namespace tessaly
