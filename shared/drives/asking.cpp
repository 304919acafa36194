#include "shared/drives/asking.h"

#include "platform/base/main_thread.h"
#include "platform/base/nested_dispatch.h"

#include <QApplication>
#include <QDialog>
#include <QScopedValueRollback>

namespace tessaly {
namespace {

bool asking = false;

} // namespace

bool CanAskAboutDisks()
{
    return IsMainThread() && qobject_cast<QApplication*>(QCoreApplication::instance()) && !asking;
}

bool AskAboutDisks(QDialog& dialog)
{
    const QScopedValueRollback oneAtATime(asking, true);
    const NestedDispatch holdBackQueuedMessages;
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor); // the asker may be showing the busy cursor
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QGuiApplication::restoreOverrideCursor();
    return accepted;
}

} // namespace tessaly
