#pragma once

#include "platform/base/errors.h"

#include <cstdint>

namespace tessaly::inet {

/// Why a transfer failed. The numbers are those that the web plug-ins have always reported; the texts are
/// ours (see Message).
enum class InetError : std::uint32_t {
    FileNotReadable = 2,   ///< a local file to be sent
    InvalidData = 13,      ///< the content is empty
    Cancelled = 1223,      ///< the user chose Stop, or a picture count was reached
    Timeout = 12002,       ///< the server stopped answering
    ExtendedError = 12003, ///< the server refused; its own reply says why
    InternalError = 12004,
    InvalidUrl = 12005,
    UnrecognizedScheme = 12006,
    NameNotResolved = 12007,
    IncorrectHandleType = 12018, ///< an FTP step on a connection that isn't FTP
    IncorrectFormat = 12027,     ///< the content is of a class that the caller doesn't take
    CannotConnect = 12029,
    ConnectionAborted = 12030,
    ConnectionReset = 12031,
    RedirectFailed = 12156,
    SecureFailure = 12175,   ///< certificate or TLS failure
    HttpStatus = 13171,      ///< the server answered with a status above 299; the extra value is the status
    TimeLimit = 13172,       ///< the caller's deadline passed
    ContentTooLarge = 13173, ///< larger than kMaximumContentSize
};

/// A failed transfer. Its result code is 0x80070000 + the error, and its text what Message says.
class CKVInetException : public Error {
public:
    /// `serverResponse` is the server's last reply, shown for ExtendedError.
    CKVInetException(InetError error, std::uint32_t extra = 0, const QString& serverResponse = {});

    InetError Code() const { return m_error; }
    std::uint32_t Extra() const { return m_extra; }

    /// "Server error 404" for HttpStatus, the time-out text for TimeLimit, the server's reply for
    /// ExtendedError when there is one, else our own text for the error.
    static QString Message(InetError error, std::uint32_t extra = 0, const QString& serverResponse = {});

private:
    InetError m_error;
    std::uint32_t m_extra;
};

} // namespace tessaly::inet
