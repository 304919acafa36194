#pragma once

#include <QDialog>

#include <memory>
#include <optional>

namespace tessaly {

namespace Ui {
class SetDiskNameDialog;
}

class CDlgSetDiskName : public QDialog {
public:
    explicit CDlgSetDiskName(const QString& root, QWidget* parent = nullptr);
    ~CDlgSetDiskName() override;

    /// Nothing when the disk is to stay without one.
    std::optional<QString> Name() const;
    bool NeverShowAgain() const;

private:
    std::unique_ptr<Ui::SetDiskNameDialog> m_ui;
};

} // namespace tessaly
