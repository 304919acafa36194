#pragma once

#include <exception>
#include <functional>

namespace tessaly::imaging {

/// The toolkit's result codes. Users see those that have no message of their own as "Error <code>".
enum class Status : int {
    Ok = 1,
    NoMemory = -1,
    NoBitmap = -2,
    MemoryTooLow = -3,
    WriteFailed = -5,
    ReadFailed = -7, ///< also a damaged or truncated file
    InvalidFileName = -8,
    UnknownFormat = -9,
    FileNotFound = -10,
    InvalidParameter = -13,
    OpenFailed = -14,
    UnsupportedFormat = -16,
    UnsupportedDepth = -27,
    Abandoned = -90, ///< an encoding grew past the size that the caller had a use for
    Stopped = -100,
};

/// How every function of the toolkit fails. Running out of memory is Status::NoMemory.
class Failure : public std::exception {
public:
    explicit Failure(Status status) : m_status(status) {}

    Status GetStatus() const { return m_status; }
    /// For logs; the message queue gives users the text of the string table.
    const char* what() const noexcept override { return "imaging failure"; }

private:
    Status m_status;
};

/// Receives 0 to 100 during an operation, always on the thread that started it. May be empty.
using Progress = std::function<void(int percent)>;

} // namespace tessaly::imaging
