#pragma once

namespace tessaly::discbrowse {

struct ShowOptions {
    int delayMs = 0;
    bool fieldsShown = false;
};

/// The slide show's delay in whole seconds (0 to 3600) and whether data fields show; false when cancelled.
/// `fieldsAvailable` false disables the fields check, as no picture has any.
bool EditOptions(ShowOptions& options, bool fieldsAvailable);

/// Seconds as typed to the delay kept: 0 is the fastest the show goes, 10 ms. Nothing when out of range.
bool DelayFromText(const char* text, int& delayMs);

} // namespace tessaly::discbrowse
