#include "shared/support/progress_animation.h"

#include "shared/support/progress_dialog.h"

#include <QPainter>

namespace tessaly {
namespace {

constexpr QSize kSize{420, 72};

QString DrawingOf(Animation animation)
{
    switch (animation) {
    case Animation::Camera:
        return "camera";
    case Animation::Export:
        return "export";
    case Animation::Player:
        return "player";
    case Animation::Archive:
        return "archive";
    case Animation::Restore:
        return "restore";
    case Animation::Delete:
        return "delete";
    case Animation::Sort:
        return "sort";
    case Animation::Search:
        return "search";
    case Animation::None:
        break;
    }
    return "still";
}

} // namespace

ProgressAnimation::ProgressAnimation(QWidget* parent) : QWidget(parent)
{
    connect(&m_renderer, &QSvgRenderer::repaintNeeded, this, qOverload<>(&QWidget::update));
}

void ProgressAnimation::Play(Animation animation)
{
    m_renderer.load(":/art/progress/" + DrawingOf(animation) + ".svg");
    m_renderer.setAspectRatioMode(Qt::KeepAspectRatio);
}

QSize ProgressAnimation::sizeHint() const
{
    return kSize;
}

void ProgressAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_renderer.render(&painter);
}

} // namespace tessaly
