#pragma once

#include "shared/geometry/zoom.h"

#include <QWidget>

class QLabel;
class QToolButton;

namespace tessaly {

/// The zoom buttons and the scale text that go with preview controls.
class ZoomBar : public QWidget {
    Q_OBJECT

public:
    explicit ZoomBar(QWidget* parent = nullptr);

    void SetZoom(Zoom zoom);

signals:
    void ZoomChanged(tessaly::Zoom zoom);

private:
    QToolButton* AddButton(const QString& name, const QString& icon, const QString& tip,
                           const QKeySequence& key);

    Zoom m_zoom;
    QToolButton* m_zoomOut;
    QToolButton* m_zoomIn;
    QLabel* m_scale;
};

} // namespace tessaly
