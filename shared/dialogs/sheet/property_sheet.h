#pragma once

#include "shared/support/help.h"

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class PropertySheet;
}

namespace tessaly {

/// One tab of a PropertySheet, labelled with its window title.
class PropertyPage : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// Asked before OK and before another tab is shown. A page that refuses says why.
    virtual bool CanLeave() { return true; }

signals:
    /// Something was changed that Cancel won't undo.
    void CancelToClose();
};

/// A dialog of tabs with OK, Cancel and Help.
class PropertySheet : public QDialog {
    Q_OBJECT

public:
    PropertySheet(const QString& caption, HelpTopic topic, QWidget* parent);
    ~PropertySheet() override;

    /// The sheet owns the page.
    void AddPage(PropertyPage* page);

    /// After the pages are added: opens on the one that the profile's "Settings" value names, and stores
    /// there the one that is shown at the end.
    void RememberPage(const QString& settingName);

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnTabChosen(int index);
    PropertyPage* PageAt(int index) const;

    std::unique_ptr<Ui::PropertySheet> m_ui;
    int m_shownPage = 0;
};

/// The limit is for typing: a longer text that the program made is not cut.
void SetLimitedText(QLineEdit& edit, const QString& text, int limit);

} // namespace tessaly
