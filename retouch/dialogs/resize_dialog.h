#pragma once

#include <QDialog>

#include <memory>

class QLineEdit;

namespace Ui {
class ResizeDialog;
}

namespace tessaly {

/// Asks for a picture's new size in pixels.
class CDlgResize : public QDialog {
    Q_OBJECT

public:
    explicit CDlgResize(QSize oldSize, QWidget* parent = nullptr);
    ~CDlgResize() override;

    QSize NewSize() const;

    void accept() override;

private:
    void FollowWidth();
    void FollowHeight();
    void Follow(const QLineEdit& edited, int oldEdited, QLineEdit& other, int oldOther);

    std::unique_ptr<::Ui::ResizeDialog> m_ui;
    QSize m_oldSize;
};

} // namespace tessaly
