#include "platform/modules/error_info.h"

#include <utility>

// Programs export this function, so that their definition also stands in for the copy in every module.
extern "C" Q_DECL_EXPORT __attribute__((weak)) std::optional<tessaly::ErrorInfo>* TessalyThreadErrorInfo()
{
    thread_local std::optional<tessaly::ErrorInfo> info;
    return &info;
}

namespace tessaly::modules {

void SetErrorInfo(const ErrorInfo& info)
{
    *TessalyThreadErrorInfo() = info;
}

void ClearErrorInfo()
{
    TessalyThreadErrorInfo()->reset();
}

std::optional<ErrorInfo> TakeErrorInfo()
{
    return std::exchange(*TessalyThreadErrorInfo(), std::nullopt);
}

} // namespace tessaly::modules
