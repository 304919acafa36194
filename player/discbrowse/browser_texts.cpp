#include "player/discbrowse/browser_texts.h"

#include "player/viewer/texts.h"

#include <array>

namespace tessaly::discbrowse {
namespace {

using viewer::NumberedText;

constexpr std::array kTexts = {
    NumberedText{503, "First"},
    NumberedText{504, "Last"},
    NumberedText{505, "Previous"},
    NumberedText{506, "Next"},
    NumberedText{509, "The DiscBrowse requires a display with 256 or more colors."},
    NumberedText{510, "This DiscBrowse has no pictures to display."},
    NumberedText{514, "Invalid picture found in Image Index."},
    NumberedText{521, "Tessaly DiscBrowse"},
    NumberedText{527, "Error reading index file: %s"},
    NumberedText{528, "Music"},
    NumberedText{530, "Save As..."},
    NumberedText{531, "JPG File (*.JPG)|*.jpg||"},
    NumberedText{540, "Tessaly DiscBrowse\n\nShows the pictures of a picture disc, one at a time.\n"
                      "Keys: Space plays or stops, Left and Right turn, F2 toggles full screen."},
};

} // namespace

void UseBrowserTexts()
{
    viewer::UseProgramTexts(kTexts);
}

} // namespace tessaly::discbrowse
