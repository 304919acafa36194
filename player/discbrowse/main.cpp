// The disc browser: the pictures a disc's index lists, one at a time.

#include "player/discbrowse/browser_texts.h"
#include "player/discbrowse/browser_window.h"
#include "player/discbrowse/disc/disc.h"
#include "player/viewer/files.h"
#include "player/viewer/message_box.h"
#include "player/viewer/style.h"
#include "player/viewer/texts.h"
#include "player/viewer/window_icon.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdlib>

namespace {

using namespace tessaly;
namespace vt = viewer::texts;

constexpr int kSmallestWidth = 640;
constexpr int kSmallestHeight = 480;
constexpr int kScreenMargin = 100;
constexpr int kFewestBits = 8;

} // namespace

int main(int argc, char** argv)
{
    viewer::IgnoreBrokenPipes();
    discbrowse::UseBrowserTexts();
    viewer::ApplyStyle();
    fl_open_display();
    viewer::UseWindowIcon();

    const std::string indexPath = discbrowse::IndexPath(argc > 1 ? argv[1] : "", viewer::ProgramFolder());
    discbrowse::Disc disc;
    switch (discbrowse::LoadDisc(indexPath, disc)) {
    case discbrowse::DiscError::Unreadable:
        viewer::WarnAndExit(viewer::Format(vt::kInvalidFile, indexPath));
    case discbrowse::DiscError::NoPictures:
        viewer::WarnAndExit(vt::kNoPictures);
    case discbrowse::DiscError::Ok:
        break;
    }

    int x = 0, y = 0, width = 0, height = 0;
    Fl::screen_work_area(x, y, width, height);
    if (Fl::w() < kSmallestWidth || Fl::h() < kSmallestHeight || fl_visual->depth < kFewestBits)
        viewer::WarnAndExit(vt::kTooFewColours);

    discbrowse::BrowserWindow window(std::move(disc), width - kScreenMargin, height - kScreenMargin);
    window.position(x + kScreenMargin / 2, y + kScreenMargin / 2);
    window.xclass("TessalyDiscBrowse");
    window.First();
    window.show(1, argv);
    return Fl::run();
}
