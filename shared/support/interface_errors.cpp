#include "shared/support/interface_errors.h"

#include "platform/modules/classes.h"
#include "platform/modules/error_info.h"
#include "shared/support/help.h"

#include <QCoreApplication>

namespace tessaly {
namespace {

/// The help context of a message is this plus its id.
constexpr std::uint32_t kMessageHelpBase = 0x30000;

} // namespace

void SetComErrorInfo(const QUuid& interfaceId, const ErrorInfo& given)
{
    const auto message = TakeComposedMessage();
    if (!message) {
        modules::ClearErrorInfo();
        return;
    }
    modules::SetErrorInfo({
        .description = message->text,
        .interfaceId = modules::ClassIdText(interfaceId),
        .source = given.source.isEmpty() ? QCoreApplication::applicationName() : given.source,
        .helpFile = given.helpFile.isEmpty() ? HelpFilePath() : given.helpFile,
        .helpContext = given.helpContext ? given.helpContext
                                         : kMessageHelpBase + static_cast<std::uint32_t>(message->firstId),
    });
}

Result ReportExceptionToCom(const std::exception& exception, const QUuid& interfaceId, StringId fallbackId,
                            const QString& fallbackText)
{
    const Result result = ReportException(exception, fallbackId, fallbackText);
    const auto* dispatchError = dynamic_cast<const DispatchError*>(&exception);
    ErrorInfo given = dispatchError ? dispatchError->Info() : ErrorInfo{};
    if (!given.helpContext)
        given.helpFile.clear();
    SetComErrorInfo(interfaceId, given);
    return result;
}

void ReportComError(const IUnknown& object, const QUuid& interfaceId, StringId fallbackId,
                    const QString& fallbackText)
{
    const auto* support = dynamic_cast<const ISupportErrorInfo*>(&object);
    if (support && support->InterfaceSupportsErrorInfo(interfaceId) == S_OK) {
        if (const auto info = modules::TakeErrorInfo(); info && !info->description.isEmpty())
            ReportOutsideText(info->description);
    }
    if (fallbackId != StringId::None)
        ReportMessageString(fallbackId, fallbackText);
}

} // namespace tessaly
