#include "tests/stress/worker/dialog_answerer.h"

#include "shared/support/progress_dialog.h"

#include <QApplication>
#include <QMessageBox>

#include <iostream>

namespace tessaly::stress {
namespace {

using namespace std::chrono_literals;

void Answer(QDialog& dialog)
{
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        std::cerr << "box: " << box->text().toStdString() << std::endl;
        if (QAbstractButton* button = box->defaultButton() ? box->defaultButton() : box->escapeButton())
            return button->click();
        return box->done(QMessageBox::Ok);
    }
    std::cerr << "dialog: " << dialog.windowTitle().toStdString() << std::endl;
    dialog.accept();
}

} // namespace

DialogAnswerer::DialogAnswerer()
{
    m_timer.callOnTimeout([] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && !qobject_cast<CDlgProgress*>(dialog))
            Answer(*dialog);
    });
    m_timer.start(20ms);
}

} // namespace tessaly::stress
