#pragma once

// For implementing the interfaces, on either side.

#include "shared/plugin_api/results.h"
#include "shared/support/interface_errors.h"

namespace tessaly {

/// InterfaceMethod for a body that answers a value.
template <typename Value, typename Body>
Answer<Value> AnsweringMethod(const QUuid& interfaceId, Body&& body)
{
    Answer<Value> answer = E_UNEXPECTED;
    answer.result = InterfaceMethod(interfaceId, [&] {
        answer = body();
        return answer.result;
    });
    return answer;
}

/// Declares that the methods of these interfaces leave error information.
template <typename... Interfaces>
class WithErrorInfo : public Interfaces..., public ISupportErrorInfo {
public:
    Result InterfaceSupportsErrorInfo(const QUuid& interfaceId) const override
    {
        return ((interfaceId == Interfaces::kId) || ...) ? S_OK : S_FALSE;
    }
};

} // namespace tessaly
