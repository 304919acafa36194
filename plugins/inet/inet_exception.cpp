#include "plugins/inet/inet_exception.h"

#include "plugins/inet/strings.h"
#include "shared/support/resource_library.h"

namespace tessaly::inet {
namespace {

constexpr std::uint32_t kSystemResultBase = 0x80070000;

StringId TextOf(InetError error)
{
    switch (error) {
    case InetError::FileNotReadable:
        return inet_ids::FileUnreadable;
    case InetError::InvalidData:
        return inet_ids::NoData;
    case InetError::Cancelled:
        return inet_ids::TransferCancelled;
    case InetError::Timeout:
    case InetError::TimeLimit:
        return inet_ids::ServerTimedOut;
    case InetError::ExtendedError:
        return inet_ids::ServerRefused;
    case InetError::InternalError:
    case InetError::HttpStatus:
        return inet_ids::TransferFailed;
    case InetError::InvalidUrl:
        return inet_ids::BadAddress;
    case InetError::UnrecognizedScheme:
        return inet_ids::SchemeNotSupported;
    case InetError::NameNotResolved:
        return inet_ids::NameNotFound;
    case InetError::IncorrectHandleType:
        return inet_ids::NotAnFtpAddress;
    case InetError::IncorrectFormat:
        return inet_ids::UnwantedContent;
    case InetError::CannotConnect:
        return inet_ids::CannotReach;
    case InetError::ConnectionAborted:
        return inet_ids::ConnectionEnded;
    case InetError::ConnectionReset:
        return inet_ids::ConnectionReset;
    case InetError::RedirectFailed:
        return inet_ids::BadRedirect;
    case InetError::SecureFailure:
        return inet_ids::NotSecure;
    case InetError::ContentTooLarge:
        return inet_ids::TooLarge;
    }
    return inet_ids::TransferFailed;
}

} // namespace

CKVInetException::CKVInetException(InetError error, std::uint32_t extra, const QString& serverResponse)
    : Error(Message(error, extra, serverResponse),
            MakeResult(kSystemResultBase + static_cast<std::uint32_t>(error))),
      m_error(error), m_extra(extra)
{
}

QString CKVInetException::Message(InetError error, std::uint32_t extra, const QString& serverResponse)
{
    if (error == InetError::HttpStatus)
        return FormatString(inet_ids::ServerError, {QString::number(extra)});
    if (error == InetError::ExtendedError && !serverResponse.trimmed().isEmpty())
        return serverResponse.trimmed();
    return LoadString(TextOf(error));
}

} // namespace tessaly::inet
