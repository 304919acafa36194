#pragma once

#include <QPushButton>
#include <QRgb>

namespace tessaly {

/// A button that shows a colour, and lets the user pick another in the colour dialog.
class CColorButton : public QPushButton {
    Q_OBJECT

public:
    explicit CColorButton(QWidget* parent = nullptr);

    QRgb Color() const { return m_color; }
    void SetColor(QRgb color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PickColor();

    QRgb m_color = qRgb(0, 0, 0);
};

} // namespace tessaly
