#pragma once

#include <QDialog>
#include <QRgb>

#include <memory>

namespace Ui {
class CustomBackgroundDialog;
}

namespace tessaly {

/// The user's own look: a picture to tile behind the pages, and the colours of their texts.
struct CustomBackground {
    QString file; ///< empty: none
    bool bold = false;
    QRgb textColor = qRgb(0, 0, 0);
    QRgb linkColor = qRgb(0, 0, 0xFF);
    QRgb visitedLinkColor = qRgb(0x80, 0, 0x80);

    bool operator==(const CustomBackground&) const = default;
};

/// Whether the file holds a picture of a format that we know, judged by its bytes.
bool IsBackgroundImage(const QString& path);

class CDlgCustomBackground : public QDialog {
public:
    CDlgCustomBackground(const CustomBackground& values, QWidget* parent);
    ~CDlgCustomBackground() override;

    CustomBackground Values() const;

    /// Stays open while the file is not a picture.
    void accept() override;

private:
    void Browse();

    std::unique_ptr<Ui::CustomBackgroundDialog> m_ui;
};

} // namespace tessaly
