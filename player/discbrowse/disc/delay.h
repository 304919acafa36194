#pragma once

namespace tessaly::discbrowse {

/// Seconds as typed for the slide show's delay, 0 to 3600, to the delay kept: 0 is as fast as the show goes,
/// 10 ms. False when out of range.
bool DelayFromText(const char* text, int& delayMs);

} // namespace tessaly::discbrowse
