// Does one piece of work on a library, for the stress test to kill at a random moment. It prints "working"
// as the work begins and every message that the work queued, and ends with 0 only when the work succeeded.

#include "resources/strings/general.h"
#include "shared/support/application.h"
#include "shared/support/messages.h"
#include "tests/stress/worker/dialog_answerer.h"
#include "tests/stress/worker/operations.h"

#include <QApplication>

#include <iostream>

#include <csignal>
#include <sys/resource.h>

namespace tessaly::stress {
namespace {

using Operation = bool (*)(const QStringList&);

constexpr std::array<std::pair<const char*, Operation>, 7> kOperations{{
    {"import", Import},
    {"move", Move},
    {"sort", Sort},
    {"saveback", SaveBack},
    {"restore", Restore},
    {"optimize", Optimize},
    {"browse", Browse},
}};

/// A disk that is about to run out: writes beyond the limit fail with EFBIG.
void LimitFileSizes()
{
    const qint64 limit = qEnvironmentVariable("TESSALY_STRESS_FILE_LIMIT").toLongLong();
    if (limit <= 0)
        return;
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    setrlimit(RLIMIT_FSIZE, &size);
}

void PrintMessages()
{
    while (const auto message = TakeComposedMessage())
        std::cerr << "message: " << message->text.toStdString() << std::endl;
}

int Run()
{
    const QStringList arguments = QApplication::arguments().mid(1);
    const auto operation = std::ranges::find_if(
        kOperations, [&](const auto& entry) { return !arguments.isEmpty() && arguments[0] == entry.first; });
    if (operation == kOperations.end()) {
        std::cerr << "usage: worker import|move|sort|saveback|restore|optimize|browse <library> ..."
                  << std::endl;
        return EXIT_FAILURE;
    }
    const DialogAnswerer answerer;
    std::cout << "working" << std::endl;
    const bool succeeded = operation->second(arguments.mid(1));
    QCoreApplication::processEvents();
    PrintMessages();
    return succeeded ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace
} // namespace tessaly::stress

int main(int argc, char** argv)
{
    tessaly::stress::LimitFileSizes();
    return tessaly::RunProgram(
        argc, argv, {.name = tessaly::ids::ApplicationTitle, .programWord = "Stress", .icon = "album"},
        tessaly::stress::Run);
}
