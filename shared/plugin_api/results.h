#pragma once

#include "platform/base/result.h"

#include <utility>

namespace tessaly {

/// AskPictureInfo: take this picture and all further ones without asking.
inline constexpr Result S_ALBUM_YESTOALL = MakeResult(0x00040300);
/// The picture that an enumerator would hand out next has left the album.
inline constexpr Result E_PI_NOTINALBUM = MakeResult(0x80040002);
/// No album, picture of an album or image stands behind the object.
inline constexpr Result E_PI_NODOCUMENT = MakeResult(0x80040007);
/// GetStorage: the database holds the picture itself.
inline constexpr Result E_PI_NOTLINKED = MakeResult(0x80040301);
/// A plug-in's refusal to work on a read-only album. The host tells the user.
inline constexpr Result E_ALBUM_READONLY = MakeResult(0x80040302);

/// What a call answers: its result code and, unless that is a failure, its value.
template <typename Value>
struct Answer {
    Answer(Result code) : result(code) {}
    Answer(Value answered, Result code = S_OK) : result(code), value(std::move(answered)) {}

    explicit operator bool() const { return Succeeded(result); }

    Result result;
    Value value{};
};

} // namespace tessaly
