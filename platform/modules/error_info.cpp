#include "platform/modules/error_info.h"

#include <QCoreApplication>
#include <QVariant>

namespace tessaly::modules {
namespace {

// Kept in the application object, and in Qt's own types, so that it belongs to no module.
constexpr char kProperty[] = "tessaly.errorInfo";

} // namespace

void SetErrorInfo(const ErrorInfo& info)
{
    qApp->setProperty(kProperty, QVariantList{info.description, info.interfaceId, info.source, info.helpFile,
                                              info.helpContext});
}

void ClearErrorInfo()
{
    qApp->setProperty(kProperty, {});
}

std::optional<ErrorInfo> TakeErrorInfo()
{
    const QVariantList fields = qApp->property(kProperty).toList();
    if (fields.isEmpty())
        return std::nullopt;
    ClearErrorInfo();
    return ErrorInfo{fields[0].toString(), fields[1].toString(), fields[2].toString(), fields[3].toString(),
                     fields[4].toUInt()};
}

} // namespace tessaly::modules
