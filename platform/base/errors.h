#pragma once

#include "platform/base/result.h"

#include <QString>

#include <stdexcept>

namespace tessaly {

/// A failure with a text that is fit to show, and the result code that stands for it.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text, Result code = E_UNEXPECTED)
        : std::runtime_error(text.toStdString()), m_code(code)
    {
    }

    QString Text() const { return QString::fromUtf8(what()); }
    Result Code() const { return m_code; }

private:
    Result m_code;
};

/// A file that could not be read or written: its path, and the system's reason on the next line.
class FileError : public Error {
public:
    FileError(const QString& path, const QString& reason)
        : Error(path + '\n' + reason), m_path(path), m_reason(reason)
    {
    }

    const QString& Path() const { return m_path; }
    const QString& Reason() const { return m_reason; }

private:
    QString m_path;
    QString m_reason;
};

/// Unwinds a command whose failure the user has been told about already, or who stopped it.
class UserAbort : public std::exception {};

class DatabaseError : public Error {
public:
    /// Database results are this base plus the engine's own code.
    static constexpr std::uint32_t kResultBase = 0x800A0000;
    /// The engine's code for a file that can't be changed because its folder can't be written.
    static constexpr std::uint16_t kReadOnlyFolderCode = 1544;

    DatabaseError(const QString& text, std::uint16_t engineCode, bool locked)
        : Error(text, MakeResult(kResultBase + engineCode)), m_locked(locked)
    {
    }

    /// Another connection holds the database: the only failure that is worth trying again.
    bool IsLocked() const { return m_locked; }

private:
    bool m_locked;
};

/// What a failed interface call says about itself.
struct ErrorInfo {
    QString description;
    QString interfaceId;
    QString source;
    QString helpFile;
    std::uint32_t helpContext = 0;
};

/// A failure raised by another program's automation member.
class DispatchError : public Error {
public:
    static constexpr std::uint32_t kApplicationCodeBase = 0x80040200;

    /// A non-zero `applicationCode` wins over `code`.
    DispatchError(const ErrorInfo& info, Result code, std::uint16_t applicationCode = 0)
        : Error(info.description,
                applicationCode ? MakeResult(kApplicationCodeBase + applicationCode) : code),
          m_info(info)
    {
    }

    const ErrorInfo& Info() const { return m_info; }

private:
    ErrorInfo m_info;
};

} // namespace tessaly
