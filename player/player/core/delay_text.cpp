#include "player/player/core/delay_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tessaly::player {

namespace {
constexpr int kMsPerSecond = 1000;
constexpr double kHundredths = 100.0;
constexpr int kMsPerHundredth = 10;
} // namespace

std::string DelayText(int delayMs)
{
    char buffer[32];
    if (delayMs <= 1)
        return "0";
    if (delayMs % kMsPerSecond == 0)
        std::snprintf(buffer, sizeof buffer, "%d", delayMs / kMsPerSecond);
    else
        std::snprintf(buffer, sizeof buffer, "%.2f", delayMs / double(kMsPerSecond));
    return buffer;
}

std::optional<int> DelayFromText(const std::string& text)
{
    double seconds = 0;
    if (std::sscanf(text.c_str(), "%lf", &seconds) != 1 || !std::isfinite(seconds))
        seconds = 0;
    const double ms = std::round(seconds * kHundredths) * kMsPerHundredth;
    if (ms < 0 || ms > kLongestDelayMs)
        return std::nullopt;
    return std::max(1, static_cast<int>(ms));
}

} // namespace tessaly::player
