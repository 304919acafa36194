#include "shared/dialogs/picture/pic_button.h"

#include "shared/dialogs/picture/pic_dialog.h"
#include "shared/support/messages.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace tessaly {

CPicButton::CPicButton(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::NoFocus);
    viewport()->setBackgroundRole(QPalette::Button);
}

CPicDialog* CPicButton::Dialog() const
{
    return qobject_cast<CPicDialog*>(window());
}

const CPicture& CPicButton::Picture() const
{
    const CPicture* supplied = Dialog() ? Dialog()->GetPicture(*this) : nullptr;
    return supplied ? *supplied : m_picture;
}

void CPicButton::SetPicture(CPicture picture)
{
    m_loading.Cancel();
    m_picture = std::move(picture);
    Redraw();
}

void CPicButton::LoadPicture(Loader load, SmallPictures small)
{
    SetPicture({});
    m_loading.Start(
        [load = std::move(load), small, box = contentsRect().size()](std::stop_token stop) {
            const imaging::DecodeOptions options{.fitInside = box, .stop = stop};
            CPicture picture = load(options);
            if (picture.IsEmpty() || (picture.IsCompressedOrLinked() && !picture.Decompress(options)))
                return CPicture();
            const QSize room = small == SmallPictures::Keep ? box.boundedTo(picture.GetDimensions()) : box;
            return picture.Resize(room) ? picture : CPicture();
        },
        [this](CPicture picture) { SetPicture(std::move(picture)); });
}

void CPicButton::LoadQuietly(const CPicture& picture)
{
    LoadPicture(
        [picture](const imaging::DecodeOptions& options) {
            const MessageCapture silence;
            CPicture decoded = picture;
            return decoded.Decompress(options) ? decoded : CPicture();
        },
        SmallPictures::Keep);
}

void CPicButton::SetOption(bool paintOnBackground)
{
    m_paintOnBackground = paintOnBackground;
    viewport()->update();
}

void CPicButton::SetCrossWhenEmpty(bool cross)
{
    m_crossWhenEmpty = cross;
    viewport()->update();
}

void CPicButton::Redraw()
{
    viewport()->update();
}

void CPicButton::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setClipRect(event->rect());
    if (Picture().IsEmpty()) {
        if (m_crossWhenEmpty && !IsLoading())
            PaintCross(painter);
        return;
    }
    const QRect client = viewport()->rect();
    const QSize size = Picture().GetDimensions();
    const QSize fitted = size.scaled(size.boundedTo(client.size()), Qt::KeepAspectRatio).expandedTo({1, 1});
    PaintPicture(painter, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fitted, client));
}

void CPicButton::PaintPicture(QPainter& painter, const QRect& destination) const
{
    if (m_paintOnBackground)
        Picture().PaintOnColor(painter, destination, {}, palette().color(QPalette::Button));
    else
        Picture().Paint(painter, destination);
}

void CPicButton::PaintCross(QPainter& painter) const
{
    const QRectF client = viewport()->rect();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(client.topLeft(), client.bottomRight());
    painter.drawLine(client.topRight(), client.bottomLeft());
}

} // namespace tessaly
