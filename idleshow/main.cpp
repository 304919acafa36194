#include "idleshow/app/host_window.h"
#include "idleshow/app/saver_command.h"
#include "idleshow/app/saver_window.h"
#include "idleshow/app/settings_dialog.h"
#include "resources/strings/general.h"
#include "resources/strings/screen_saver.h"
#include "shared/support/application.h"
#include "shared/support/messages.h"

namespace tessaly {
namespace {

int Configure(WId ownerId)
{
    const HostWindow owner(ownerId);
    SaverSettingsDialog dialog;
    if (owner.Window()) {
        dialog.winId(); // creates the window handle
        dialog.windowHandle()->setTransientParent(owner.Window());
    }
    dialog.exec();
    return EXIT_SUCCESS;
}

int ShowOnScreen(SaverMode mode)
{
    SaverWindow window(mode, SaverSettings::Load());
    window.CoverScreen();
    return QApplication::exec();
}

int ShowInWindow(const SaverCommand& command)
{
    HostWindow host(command.window);
    if (!host.Window())
        return EXIT_FAILURE;
    SaverWindow window(command.mode, SaverSettings::Load());
    host.Embed(window, [] { QApplication::exit(); });
    window.StartShow();
    return QApplication::exec();
}

int Run()
{
    const auto command =
        ParseSaverCommand(QApplication::arguments().mid(1), qEnvironmentVariable("XSCREENSAVER_WINDOW"));
    switch (command.mode) {
    case SaverMode::Configure:
        return Configure(command.window);
    case SaverMode::ChangePassword: // the password is the business of the desktop's locker
        ReportMessage(ids::PasswordChangeFailed);
        return EXIT_FAILURE;
    case SaverMode::FullScreen:
    case SaverMode::Hosted:
    case SaverMode::Preview:
        return command.window ? ShowInWindow(command) : ShowOnScreen(command.mode);
    case SaverMode::Nothing:
        break;
    }
    return EXIT_SUCCESS;
}

} // namespace
} // namespace tessaly

int main(int argc, char** argv)
{
    using namespace tessaly;
    return RunProgram(
        argc, argv,
        {.name = ids::ScreenSaverProgramName, .programWord = "Screen Saver", .icon = "screen_saver"}, Run);
}
