#pragma once

#include <cstdint>

namespace tessaly {

/// The 32-bit result code of calls between modules and programs. Negative values are failures.
enum class Result : std::int32_t {};

constexpr Result MakeResult(std::uint32_t bits)
{
    return static_cast<Result>(bits);
}

constexpr bool Failed(Result result)
{
    return static_cast<std::int32_t>(result) < 0;
}

constexpr bool Succeeded(Result result)
{
    return !Failed(result);
}

inline constexpr Result S_OK = MakeResult(0);
inline constexpr Result S_FALSE = MakeResult(1);
inline constexpr Result E_NOTIMPL = MakeResult(0x80004001);
inline constexpr Result E_NOINTERFACE = MakeResult(0x80004002);
inline constexpr Result E_ABORT = MakeResult(0x80004004);
inline constexpr Result E_FAIL = MakeResult(0x80004005);
inline constexpr Result E_UNEXPECTED = MakeResult(0x8000FFFF);
inline constexpr Result E_ACCESSDENIED = MakeResult(0x80070005);
inline constexpr Result E_OUTOFMEMORY = MakeResult(0x8007000E);
inline constexpr Result E_INVALIDARG = MakeResult(0x80070057);

/// Another program did not answer a call, or did not start serving, within the time that a caller waits.
inline constexpr Result E_SERVER_NOT_ANSWERING = MakeResult(0x8001011F);
/// The program that served an object is gone, or there is no session bus to reach it through.
inline constexpr Result E_SERVER_UNAVAILABLE = MakeResult(0x800706BA);
/// No other program can be started for automation, because there is no session bus.
inline constexpr Result E_NO_SESSION_BUS = MakeResult(0x800401F0);
inline constexpr Result E_CLASS_NOT_REGISTERED = MakeResult(0x80040154);
inline constexpr Result E_SERVER_START_FAILED = MakeResult(0x80080005);
/// A call that reached its member with a value of the wrong type, or with too few or too many values.
inline constexpr Result E_TYPE_MISMATCH = MakeResult(0x80020005);
inline constexpr Result E_BAD_ARGUMENT_COUNT = MakeResult(0x8002000E);

} // namespace tessaly
