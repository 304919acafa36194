#pragma once

#include <QSvgRenderer>
#include <QWidget>

namespace tessaly {

enum class Animation;

/// The picture of the progress dialog: an SVG drawing that moves by its own `animateTransform` elements.
class ProgressAnimation : public QWidget {
public:
    explicit ProgressAnimation(QWidget* parent);

    void Play(Animation animation);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer m_renderer;
};

} // namespace tessaly
