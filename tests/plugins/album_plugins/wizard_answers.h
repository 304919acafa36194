#pragma once

#include "tests/kit/kit.h"

#include <QAbstractButton>
#include <QWizard>

namespace tessaly::testkit {

inline void Click(QDialog& wizard, QWizard::WizardButton button)
{
    dynamic_cast<QWizard&>(wizard).button(button)->click();
}

inline void Click(QDialog& dialog, const char* button)
{
    Child<QAbstractButton>(dialog, button).click();
}

} // namespace tessaly::testkit
