#include "shared/plugin/run_plugin.h"

#include "platform/modules/classes.h"
#include "platform/modules/error_info.h"
#include "resources/strings/album.h"
#include "shared/support/interface_errors.h"
#include "shared/support/machine_settings.h"

namespace tessaly {

Result RunPlugInObject(const QString& classId, const QUuid& interfaceId, ReportFailure report,
                       const std::function<Result(IUnknown& plugIn)>& call)
{
    const auto parsed = modules::ParseClassId(classId);
    if (!parsed)
        return CO_E_CLASSSTRING;
    try {
        const auto [created, plugIn] = modules::CreateInstance<IUnknown>(MachineSettings(), *parsed);
        if (!plugIn)
            return created;

        modules::ClearErrorInfo();
        const Result result = call(*plugIn);
        if (Failed(result) && report == ReportFailure::Always)
            ReportComError(*plugIn, interfaceId);
        if (result == E_ALBUM_READONLY)
            ReportMessage(ids::AlbumIsReadOnly);
        return result;
    } catch (const std::exception& exception) {
        return ReportException(exception);
    }
}

} // namespace tessaly
