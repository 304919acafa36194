#include "slide/show/slide_painter.h"

#include <QFontMetrics>
#include <QPainter>

namespace tessaly {
namespace {

constexpr int kCaptionPoints = 14;
constexpr int kCaptionGap = 2;

QFont CaptionFont()
{
    QFont font("Times New Roman", kCaptionPoints);
    font.setStyleHint(QFont::Serif);
    return font;
}

int LineCount(DataFieldId id)
{
    if (id >= DataFieldId::Name && id <= DataFieldId::Source)
        return 1;
    return id == DataFieldId::Memo1 ? 3 : 2;
}

} // namespace

SlidePainter::SlidePainter(DataFieldIds fields)
    : m_fields(std::move(fields)), m_font(CaptionFont()), m_lineHeight(QFontMetrics(m_font).lineSpacing())
{
}

int SlidePainter::BandHeight() const
{
    int lines = 0;
    for (const DataFieldId id : m_fields)
        lines += LineCount(id);
    return lines > 0 ? lines * m_lineHeight + kCaptionGap : 0;
}

QRect SlidePainter::PlacePicture(QSize picture, QSize window) const
{
    const int top =
        std::min((window.height() - picture.height()) / 2, PictureArea(window).height() - picture.height());
    return {QPoint((window.width() - picture.width()) / 2, top), picture};
}

void SlidePainter::DrawCaptions(QPainter& painter, const CPicInfo& info, int pictureBottom, int width) const
{
    painter.setFont(m_font);
    painter.setPen(Qt::white);
    int top = pictureBottom + kCaptionGap;
    for (const DataFieldId id : m_fields) {
        if (const QString text = info.GetFieldText(id); !text.isEmpty()) {
            const int height = LineCount(id) * m_lineHeight;
            painter.drawText(QRect(0, top, width, height), Qt::AlignHCenter | Qt::TextWordWrap, text);
            top += height;
        }
    }
}

} // namespace tessaly
