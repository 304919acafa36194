#pragma once

// What the wizard's pages show and accept, apart from their widgets.

#include "plugins/kitmaker/kit_settings.h"

#include <optional>

namespace tessaly {

/// The content radio group: what goes into the player.
enum class IncludeChoice { Both = 0, PicturesOnly = 1, ThumbnailsOnly = 2 };

IncludeChoice IncludeChoiceOf(const KitSettings& settings);
void ApplyIncludeChoice(IncludeChoice choice, KitSettings& settings);

/// The delay as seconds, a decimal number in the user's notation.
QString ShownDelay(int delayMs);
/// The milliseconds of a delay of 0 to 3600 seconds; nothing for any other entry.
std::optional<int> TypedDelay(const QString& text);

/// A whole number from least to most; nothing for any other entry.
std::optional<int> TypedInteger(const QString& text, int least, int most);

} // namespace tessaly
