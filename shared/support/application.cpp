#include "shared/support/application.h"

#include "platform/base/time_zone.h"
#include "shared/support/art.h"
#include "shared/support/help.h"
#include "shared/support/messages.h"
#include "shared/support/profile.h"
#include "shared/support/resource_library.h"

#include <QApplication>
#include <QThreadPool>
#include <QWidget>

#include <clocale>

namespace tessaly {
namespace {

constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";

class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& exception) {
            ReportException(exception);
            return true;
        }
    }
};

std::unique_ptr<Application> StartQt(int& argc, char** argv)
{
    ReadTimeZoneOnce();
    // Only X11 lets a program place its own windows. The programs that this one starts choose for themselves.
    const bool preferX11 =
        qEnvironmentVariableIsEmpty(kPlatformVariable) && qEnvironmentVariableIsSet("DISPLAY");
    if (preferX11)
        qputenv(kPlatformVariable, "xcb;wayland");
    auto application = std::make_unique<Application>(argc, argv);
    if (preferX11)
        qunsetenv(kPlatformVariable);

    // Qt has adopted the user's locale, but C libraries must go on reading and writing "1.5".
    std::setlocale(LC_NUMERIC, "C");
    return application;
}

} // namespace

int RunProgram(int argc, char** argv, const ProgramIdentity& identity, const std::function<int()>& run)
{
    const auto application = StartQt(argc, argv);
    if (!LoadResourceLibrary(identity.name))
        return EXIT_FAILURE;
    InitMessages();
    SetAppRegistryNames(identity.programWord);
    SetHelpFilePath();
    SetUpIconTheme();
    QApplication::setWindowIcon(Icon(identity.icon));

    int exitCode = EXIT_FAILURE;
    try {
        exitCode = run();
    } catch (const std::exception& exception) {
        ReportException(exception);
    }

    ShowPendingMessage();
    TermMessages();
    QThreadPool::globalInstance()->waitForDone(); // workers may still be loading texts
    FreeResourceLibrary();
    return exitCode;
}

void BringWindowToFront(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace tessaly
