#pragma once

// The viewers' texts by number. Texts both programs show are kept here; each program adds its own, and a
// text of the program's own table wins over a shared one of the same number.

#include <span>
#include <string>

namespace tessaly::viewer {

struct NumberedText {
    int id;
    const char* text;
};

void UseProgramTexts(std::span<const NumberedText> texts);

/// Empty when no table has the number.
const char* Text(int id);

/// Text(id) with printf-style arguments, e.g. "Picture %ld of %ld".
std::string Format(int id, long first, long second = 0);
std::string Format(int id, const std::string& argument);

/// A label or tooltip that the graphics library draws as written: it takes '@' for the start of a symbol, and
/// "@@" for an '@'.
std::string AsWritten(const std::string& text);

namespace texts {
inline constexpr int kPlay = 501;
inline constexpr int kStop = 502;
inline constexpr int kFirst = 503;
inline constexpr int kLast = 504;
inline constexpr int kPrevious = 505;
inline constexpr int kNext = 506;
inline constexpr int kOptions = 507;
inline constexpr int kAbout = 508;
inline constexpr int kTooFewColours = 509;
inline constexpr int kNoPictures = 510;
inline constexpr int kNoMemory = 512;
inline constexpr int kInvalidPicture = 514;
inline constexpr int kReadError = 515;
inline constexpr int kDelayRange = 516;
inline constexpr int kOpenFailed = 517;
inline constexpr int kSeekError = 518;
inline constexpr int kWriteError = 519;
inline constexpr int kCaption = 521;
inline constexpr int kPictureOf = 522;
inline constexpr int kInvalidFile = 527;
inline constexpr int kFullScreen = 529;
} // namespace texts

} // namespace tessaly::viewer
