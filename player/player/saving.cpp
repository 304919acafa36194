#include "player/player/saving.h"

#include "player/player/core/save_pictures.h"
#include "player/player/dialogs.h"
#include "player/player/player_texts.h"
#include "player/viewer/message_box.h"
#include "player/viewer/texts.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

namespace tessaly::player {
namespace {

namespace vt = viewer::texts;

std::string Fill(std::string pattern, long count, const std::string& first, const std::string& last)
{
    const auto replace = [&](const char* what, const std::string& with) {
        const std::size_t at = pattern.find(what);
        if (at != std::string::npos)
            pattern.replace(at, std::string_view(what).size(), with);
    };
    replace("%ld", std::to_string(count));
    replace("%s", first);
    replace("%s", last);
    return pattern;
}

} // namespace

void SaveAllPictures(const PackageReader& package)
{
    const auto folder = AskFolder();
    if (!folder)
        return;
    const auto format = AskFileType();
    if (!format)
        return;
    const std::string prefix = FreePrefix(*folder, viewer::Text(texts::kPrefix));
    fl_cursor(FL_CURSOR_WAIT);
    const SaveReport report = SavePictures(package, *folder, prefix, *format, [](int) { Fl::check(); });
    fl_cursor(FL_CURSOR_DEFAULT);
    switch (report.stop) {
    case SaveStop::ReadFailed:
        viewer::Warn(vt::kReadError);
        return;
    case SaveStop::NoSpace:
        viewer::Warn(texts::kNoSpace);
        break;
    case SaveStop::WriteFailed:
        viewer::Warn(vt::kWriteError);
        break;
    case SaveStop::Finished:
        break;
    }
    if (report.saved == 0)
        viewer::Inform(viewer::Text(texts::kNoneSaved));
    else if (report.saved == 1)
        viewer::Inform(viewer::Format(texts::kOneSaved, report.first));
    else
        viewer::Inform(Fill(viewer::Text(texts::kManySaved), report.saved, report.first, report.last));
}

} // namespace tessaly::player
