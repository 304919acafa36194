#pragma once
// The player's small dialogs.

#include "player/player/core/save_pictures.h"

#include <optional>
#include <string>

class Fl_Window;

namespace tessaly::player {

struct OptionsAnswer {
    enum class Action { Cancel, Accept, SaveAll } action = Action::Cancel;
    int delayMs = 0;
};

/// The slide show's delay; "Save all pictures to disk..." is offered when `canSaveAll`.
OptionsAnswer AskOptions(int delayMs, bool canSaveAll);

/// A picture number from 1 to `count`, 0-based on return; none when cancelled.
std::optional<int> AskPictureNumber(int count);

void ShowAbout();

/// A folder that can be written to; none when cancelled.
std::optional<std::string> AskFolder();

/// JPEG or BMP; none when cancelled.
std::optional<SavedFormat> AskFileType();

} // namespace tessaly::player
