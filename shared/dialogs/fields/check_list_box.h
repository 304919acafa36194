#pragma once

#include <QListWidget>

namespace tessaly {

/// A list of check boxes that a click anywhere on an item toggles.
class CKVCheckListBox : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace tessaly
