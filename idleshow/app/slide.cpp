#include "idleshow/app/slide.h"

#include "shared/support/geometry.h"

#include <QPainter>

namespace tessaly {
namespace {

constexpr int kCaptionGap = 2;
constexpr int kNotesLines = 2;

int NameLines(const SaverCaption& caption)
{
    return caption.name.isEmpty() ? 0 : 1;
}

} // namespace

int SaverStage::CaptionHeight(const SaverCaption& caption) const
{
    const int lines = NameLines(caption) + (caption.notes.isEmpty() ? 0 : kNotesLines);
    return lines == 0 ? 0 : kCaptionGap + lines * lineHeight;
}

QSize SaverStage::PictureArea(const SaverCaption& caption) const
{
    return QSize(size.width(), size.height() - CaptionHeight(caption)).expandedTo({1, 1});
}

QRect SaverStage::PictureRect(const SaverSlide& slide) const
{
    const QSize area = PictureArea(slide.caption);
    QSize picture = slide.image.deviceIndependentSize().toSize();
    if (picture.boundedTo(area) != picture) // the window has shrunk since the slide was made
        picture = FitSizeInside(area, picture);
    const int top = std::min((size.height() - picture.height()) / 2, area.height() - picture.height());
    return {QPoint((size.width() - picture.width()) / 2, top), picture};
}

void SaverStage::Paint(QPainter& painter, const SaverSlide& slide) const
{
    painter.fillRect(QRect(QPoint(), size), Qt::black);
    if (slide.image.isNull())
        return;
    const QRect picture = PictureRect(slide);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(picture, slide.image);

    constexpr int kFormat = Qt::AlignHCenter | Qt::TextWordWrap;
    const int nameTop = picture.y() + picture.height() + kCaptionGap;
    const int notesTop = nameTop + NameLines(slide.caption) * lineHeight;
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, nameTop, size.width(), lineHeight), kFormat, slide.caption.name);
    painter.drawText(QRect(0, notesTop, size.width(), kNotesLines * lineHeight), kFormat,
                     slide.caption.notes);
}

} // namespace tessaly
