#pragma once

// Carries messages across an interface: the callee turns its queue into error information, and the caller
// queues that again.

#include "platform/base/errors.h"
#include "platform/modules/interfaces.h"
#include "shared/support/messages.h"

namespace tessaly {

/// Empties the queue into the error information; an empty queue clears it. The source, help file and help
/// context are those of `given`, where it has them.
void SetComErrorInfo(const QUuid& interfaceId, const ErrorInfo& given = {});

/// ReportException, then SetComErrorInfo.
Result ReportExceptionToCom(const std::exception& exception, const QUuid& interfaceId,
                            StringId fallbackId = StringId::None, const QString& fallbackText = {});

/// After a failed call: queues what the object has to say and, above it, the fallback message.
void ReportComError(const IUnknown& object, const QUuid& interfaceId, StringId fallbackId = StringId::None,
                    const QString& fallbackText = {});

/// Runs the body of an interface method. What it reports or throws becomes the error information; messages
/// that were pending before stay pending.
template <typename Body>
Result InterfaceMethod(const QUuid& interfaceId, Body&& body)
{
    const MessageCapture ownMessagesOnly;
    try {
        const Result result = body();
        SetComErrorInfo(interfaceId);
        return result;
    } catch (const std::exception& exception) {
        return ReportExceptionToCom(exception, interfaceId);
    }
}

} // namespace tessaly
