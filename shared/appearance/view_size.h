#pragma once

namespace tessaly {

/// The three ways to show an album. The values number the field lists in the profile.
enum class ViewSize : int { Small = 0, Medium = 1, Large = 2 };

} // namespace tessaly
