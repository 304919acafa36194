#pragma once
// The slide show's delay as the Options dialog shows and reads it: seconds, to a hundredth.

#include <optional>
#include <string>

namespace tessaly::player {

inline constexpr int kLongestDelayMs = 3'600'000;

/// Whole seconds as "5", else two decimals; the 1 ms that stands for "no delay" shows as "0".
std::string DelayText(int delayMs);

/// Milliseconds in steps of ten, at least 1; none for a negative value or one past an hour.
std::optional<int> DelayFromText(const std::string& text);

} // namespace tessaly::player
