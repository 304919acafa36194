#include "player/discbrowse/disc/delay.h"

#include <cstdlib>

namespace tessaly::discbrowse {
namespace {

constexpr long kLongestDelaySeconds = 3600;
constexpr int kFastestMs = 10;
constexpr int kMsPerSecond = 1000;

} // namespace

bool DelayFromText(const char* text, int& delayMs)
{
    const long seconds = std::atol(text);
    if (seconds < 0 || seconds > kLongestDelaySeconds)
        return false;
    delayMs = seconds == 0 ? kFastestMs : static_cast<int>(seconds * kMsPerSecond);
    return true;
}

} // namespace tessaly::discbrowse
