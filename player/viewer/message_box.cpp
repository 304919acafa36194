#include "player/viewer/message_box.h"

#include "player/viewer/texts.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <cstdio>
#include <cstdlib>

namespace tessaly::viewer {

void Warn(const std::string& text)
{
    // The terminal gets it too, for whoever started the viewer from one, or without a display.
    std::fprintf(stderr, "%s: %s\n", Text(texts::kCaption), text.c_str());
    if (std::getenv("DISPLAY") == nullptr)
        return;
    fl_message_title(Text(texts::kCaption));
    fl_alert("%s", text.c_str());
}

void Warn(int textId)
{
    Warn(std::string(Text(textId)));
}

void WarnAndExit(int textId)
{
    WarnAndExit(std::string(Text(textId)));
}

void WarnAndExit(const std::string& text)
{
    Warn(text);
    std::exit(EXIT_FAILURE);
}

} // namespace tessaly::viewer
