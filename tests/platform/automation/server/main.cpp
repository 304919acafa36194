#include "platform/automation/running_objects.h"
#include "tests/platform/automation/probe/probe.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

using namespace tessaly::automation;

/// Posts Knock with 0 to count - 1 to the probe of that name, and ends at once.
int PostAndEnd(const QString& busName, int count)
{
    const ProbeProxy probe(busName);
    for (int value = 0; value < count; ++value)
        probe.PostKnock(value);
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    return QCoreApplication::exec();
}

} // namespace

/// A probe served to whoever starts it with the automation switch; with "post", a name and a count, a
/// program that posts notices to that probe and ends.
int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 4 && arguments[1] == "post")
        return PostAndEnd(arguments[2], arguments[3].toInt());

    Probe probe;
    if (!arguments.contains(kAutomationSwitch) || !probe.Register())
        return EXIT_FAILURE;
    QObject::connect(&probe, &Server::ClientsLeft, &application, &QCoreApplication::quit);
    return application.exec();
}
