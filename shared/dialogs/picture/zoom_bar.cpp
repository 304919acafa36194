#include "shared/dialogs/picture/zoom_bar.h"

#include "resources/strings/picture_dialogs.h"
#include "shared/support/art.h"
#include "shared/support/resource_library.h"

#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace tessaly {

ZoomBar::ZoomBar(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    m_zoomOut = AddButton("zoomOut", "zoom-out", LoadString(ids::ZoomOutTip), QKeySequence::ZoomOut);
    m_zoomIn = AddButton("zoomIn", "zoom-in", LoadString(ids::ZoomInTip), QKeySequence::ZoomIn);
    m_scale = new QLabel(this);
    m_scale->setObjectName("scale");
    row->addWidget(m_scale, 1);

    connect(m_zoomOut, &QToolButton::clicked, this, [this] { SetZoom(m_zoom.Out()); });
    connect(m_zoomIn, &QToolButton::clicked, this, [this] { SetZoom(m_zoom.In()); });
    SetZoom({});
}

QToolButton* ZoomBar::AddButton(const QString& name, const QString& icon, const QString& tip,
                                const QKeySequence& key)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(Icon(icon));
    button->setIconSize({22, 22});
    button->setText(tip);
    button->setToolTip(tip);
    button->setShortcut(key);
    layout()->addWidget(button);
    return button;
}

void ZoomBar::SetZoom(Zoom zoom)
{
    m_zoom = zoom;
    m_zoomIn->setEnabled(zoom.In() != zoom);
    m_zoomOut->setEnabled(zoom.Out() != zoom);
    m_scale->setText(LoadString(ids::ScaleIs).arg(zoom.Magnification()).arg(zoom.Reduction()));
    emit ZoomChanged(zoom);
}

} // namespace tessaly
