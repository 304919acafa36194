// Optimizes a database or backs it up as the utility does, and prints the text of each message box, which it
// answers with the box's default button, and then that of the messages still queued.
//
//   optimize <database>
//   backup <database> <target>

#include "mendery/app/database_care.h"
#include "resources/strings/general.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

using namespace tessaly;

namespace {

class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(QTextStream& out) : m_out(out) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (auto* box = event->type() == QEvent::Show ? qobject_cast<QMessageBox*>(object) : nullptr) {
            m_out << box->text() << "\n--" << Qt::endl;
            QTimer::singleShot(0, box, [box] {
                if (QPushButton* button = box->defaultButton())
                    button->click();
                else
                    box->accept();
            });
        }
        return false;
    }

private:
    QTextStream& m_out;
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() < 2 || !LoadResourceLibrary(ids::MenderyProgramName))
        return 2;
    QTextStream out(stdout);
    const BoxAnswerer answerer(out);
    if (arguments[0] == "optimize")
        OptimizeDatabase(arguments[1]);
    else if (arguments[0] == "backup" && arguments.size() == 3)
        BackUpDatabaseAs(arguments[1], arguments[2]);
    else
        return 2;
    out << TakeComposedMessage().value_or(ComposedMessage{}).text << '\n';
    return 0;
}
