#pragma once

// What the last interface call on this thread had to say. All modules of a process share it.

#include "platform/base/errors.h"

#include <optional>

namespace tessaly::modules {

void SetErrorInfo(const ErrorInfo& info);
void ClearErrorInfo();

/// Answers it once.
std::optional<ErrorInfo> TakeErrorInfo();

} // namespace tessaly::modules
