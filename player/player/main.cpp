// The portable player: the pictures packed behind its own program file.

#include "player/package/package_reader.h"
#include "player/player/player_texts.h"
#include "player/player/player_window.h"
#include "player/viewer/message_box.h"
#include "player/viewer/sound.h"
#include "player/viewer/style.h"
#include "player/viewer/texts.h"
#include "player/viewer/toolbar.h"
#include "player/viewer/window_icon.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace tessaly;
namespace vt = viewer::texts;

constexpr int kSmallestWidth = 640;
constexpr int kSmallestHeight = 480;
constexpr int kFewestBits = 8;
constexpr int kWideWindow = 800;
constexpr int kNarrowWindow = 400;
constexpr int kPictureHeight = 400;
constexpr int kScreenRoom = 30;
constexpr int kScreenEdge = 10;

// The program's own file, opened once; the package is read through it for as long as the player runs.
player::PackageReader OpenOwnPackage()
{
    const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        viewer::WarnAndExit(vt::kOpenFailed);
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0)
        viewer::WarnAndExit(vt::kSeekError);
    auto opened = player::PackageReader::Open(fd, size);
    if (const auto* fault = std::get_if<player::PackageFault>(&opened))
        viewer::WarnAndExit(*fault == player::PackageFault::NotAPlayer ? vt::kInvalidFile : vt::kReadError);
    return std::get<player::PackageReader>(std::move(opened));
}

} // namespace

int main(int argc, char** argv)
{
    viewer::IgnoreBrokenPipes();
    player::UsePlayerTexts();
    viewer::ApplyStyle();
    fl_open_display();
    viewer::UseWindowIcon();

    if (fl_visual->depth < kFewestBits)
        viewer::WarnAndExit(vt::kTooFewColours);
    if (Fl::w() < kSmallestWidth || Fl::h() < kSmallestHeight)
        viewer::WarnAndExit(player::texts::kTooSmall);

    const player::PackageReader package = OpenOwnPackage();
    if (package.Entries().empty())
        viewer::WarnAndExit(vt::kNoPictures);

    int areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    Fl::screen_work_area(areaX, areaY, areaW, areaH);
    const int width =
        std::min(package.Header().fieldCount > 0 ? kWideWindow : kNarrowWindow, areaW - kScreenEdge);
    const int height = std::min(kPictureHeight, areaH - kScreenRoom) + viewer::Toolbar::kHeight;
    player::PlayerWindow window(package, viewer::HasWaveDevice(),
                                std::max(width, player::PlayerWindow::kLeastWidth), height);
    window.position(areaX + (areaW - window.w()) / 2, areaY + (areaH - window.h()) / 2);
    window.xclass("TessalyPlayer");
    window.Start();
    window.show(1, argv);
    (void)argc;
    return Fl::run();
}
