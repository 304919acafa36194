#pragma once

namespace tessaly::discbrowse {

struct ShowOptions {
    int delayMs = 0;
    bool fieldsShown = false;
};

/// The slide show's delay in whole seconds (0 to 3600) and whether data fields show; false when cancelled.
/// `fieldsAvailable` false disables the fields check, as no picture has any.
bool EditOptions(ShowOptions& options, bool fieldsAvailable);

} // namespace tessaly::discbrowse
