// A program that prints each of its message boxes in one line, and closes it.

#include "platform/base/errors.h"
#include "resources/strings/general.h"
#include "shared/support/application.h"
#include "shared/support/messages.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

#include <iostream>

namespace {

using namespace tessaly;

void PrintMessageBoxes()
{
    auto* timer = new QTimer(qApp);
    timer->callOnTimeout([] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            std::cout << box->text().replace('\n', '|').toStdString() << std::endl;
            box->accept();
            QCoreApplication::exit();
        }
    });
    QMetaObject::invokeMethod(timer, qOverload<>(&QTimer::start), Qt::QueuedConnection);
}
Q_COREAPP_STARTUP_FUNCTION(PrintMessageBoxes)

class Thrower : public QObject {
    void customEvent(QEvent*) override { throw Error("Thrown by a handler"); }
};

int Run()
{
    if (!QIcon::hasThemeIcon("folder"))
        ReportMessageText("No icon theme");
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QApplication::exec();
    ReportMessageText("Left to " + QApplication::applicationName());
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    return RunProgram(argc, argv, {.name = ids::AlbumProgramName, .programWord = "Album", .icon = "album"},
                      Run);
}
