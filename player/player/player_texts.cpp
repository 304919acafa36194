#include "player/player/player_texts.h"

#include "player/viewer/texts.h"

#include <array>

namespace tessaly::player {
namespace {

using viewer::NumberedText;

constexpr std::array kTexts = {
    NumberedText{503, "First Picture"},
    NumberedText{504, "Last Picture"},
    NumberedText{505, "Previous Picture"},
    NumberedText{506, "Next Picture"},
    NumberedText{509, "The Portable Player requires a display with 256 or more colors."},
    NumberedText{510, "This Portable Player contains no pictures."},
    NumberedText{511, "Cannot write to this directory. Please select another one."},
    NumberedText{520, "There is not enough space on the selected drive to save all the pictures."},
    NumberedText{521, "Portable Player"},
    NumberedText{523, "PIC"},
    NumberedText{524, "No pictures have been saved."},
    NumberedText{525, "%ld pictures have been saved as '%s' through '%s'."},
    NumberedText{526, "One picture has been saved as '%s'."},
    NumberedText{527, "This is not a valid Portable Player."},
    NumberedText{528, "Text"},
    NumberedText{530, "Sound"},
    NumberedText{531, "Thumbnails"},
    NumberedText{532, "Go To"},
    NumberedText{533, "Print"},
    NumberedText{534, "Please enter a number between 1 and %ld."},
    NumberedText{535, "The Portable Player requires a minimal display resolution of 640 x 480."},
    NumberedText{536, "Failed to launch Web browser."},
    NumberedText{537, "Portable Player Pictures"},
    NumberedText{538, "&All %ld pictures"},
    NumberedText{539, "Printing picture %ld of %ld"},
    NumberedText{540, "Name"},
    NumberedText{541, "First Page"},
    NumberedText{542, "Last Page"},
    NumberedText{543, "Previous Page"},
    NumberedText{544, "Next Page"},
};

} // namespace

void UsePlayerTexts()
{
    viewer::UseProgramTexts(kTexts);
}

} // namespace tessaly::player
