#pragma once

#include "shared/plugin_api/plugins.h"

#include <functional>

namespace tessaly {

enum class ReportFailure { Always, OnlyReadOnly };

/// The untyped form of the function below.
Result RunPlugInObject(const QString& classId, const QUuid& interfaceId, ReportFailure report,
                       const std::function<Result(IUnknown& plugIn)>& call);

/// Creates the plug-in, hands it to `call` and lets go of it. When the call fails, what the plug-in has to
/// say is queued, with the read-only message for E_ALBUM_READONLY. One that can't be created has no message.
template <typename Interface>
Result RunPlugIn(const QString& classId, const std::function<Result(Interface& plugIn)>& call,
                 ReportFailure report = ReportFailure::Always)
{
    return RunPlugInObject(classId, Interface::kId, report, [&](IUnknown& object) {
        auto* plugIn = dynamic_cast<Interface*>(&object);
        return plugIn ? call(*plugIn) : E_NOINTERFACE;
    });
}

} // namespace tessaly
