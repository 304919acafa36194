#include "platform/automation/running_objects.h"
#include "tests/platform/automation/probe/probe.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    using namespace tessaly::automation;

    const QCoreApplication application(argc, argv);
    Probe probe;
    if (!application.arguments().contains(kAutomationSwitch) || !probe.Register())
        return EXIT_FAILURE;
    QObject::connect(&probe, &Server::ClientsLeft, &application, &QCoreApplication::quit);
    return application.exec();
}
