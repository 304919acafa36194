#include "printing/pages/page.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace tessaly {

void Page::AddText(QPoint topLeft, const QString& line, const QFont& font)
{
    if (line.isEmpty())
        return;
    const QPoint baseline = topLeft + QPoint(0, QFontMetrics(font).ascent());
    m_marks.emplace_back([baseline, line, font](QPainter& painter, const PageImages&) {
        painter.setFont(font);
        painter.drawText(baseline, line);
    });
}

int Page::AddLines(QPoint topLeft, const QStringList& lines, const QFont& font)
{
    const int lineHeight = QFontMetrics(font).height();
    int height = 0;
    for (const QString& line : lines) {
        AddText(topLeft + QPoint(0, height), line, font);
        height += lineHeight;
    }
    return height;
}

void Page::AddRule(const QRect& rule)
{
    m_marks.emplace_back(
        [rule](QPainter& painter, const PageImages&) { painter.fillRect(rule, painter.pen().color()); });
}

void Page::AddPicture(int index, const QRect& area, Placement placement)
{
    AddDrawing(index, area.size(), [=](QPainter& painter, const PageImages& images) {
        DrawPictureInRect(painter, images.value(index), area, placement);
    });
}

void Page::AddDrawing(int index, QSize room, Mark mark)
{
    NeedPicture(index, room);
    m_marks.push_back(std::move(mark));
}

void Page::Append(const Page& part)
{
    m_marks.insert(m_marks.end(), part.m_marks.begin(), part.m_marks.end());
    for (const auto [index, room] : part.m_rooms.asKeyValueRange())
        NeedPicture(index, room);
}

void Page::NeedPicture(int index, QSize room)
{
    if (!room.isEmpty())
        m_rooms[index] = m_rooms.value(index).expandedTo(room);
}

void Page::Draw(QPainter& painter, const PageImages& images) const
{
    painter.save();
    painter.setPen(m_ink);
    for (const Mark& mark : m_marks)
        mark(painter, images);
    painter.restore();
}

int TextWidth(const QString& line, const QFont& font)
{
    return qCeil(QFontMetricsF(font).horizontalAdvance(line));
}

QString ElidedText(const QString& line, const QFont& font, int width)
{
    return TextWidth(line, font) <= width ? line : QFontMetrics(font).elidedText(line, Qt::ElideRight, width);
}

QStringList WrappedText(const QString& text, const QFont& font, int width, int height)
{
    if (width <= 0)
        return {};
    const QString flowing = QString(text).remove('\r').replace('\t', ' ').replace('\n', QChar::LineSeparator);
    QTextLayout layout(flowing, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);

    QStringList lines;
    const qsizetype most = height / QFontMetrics(font).height() + 1;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid() && lines.size() < most;
         line = layout.createLine()) {
        line.setLineWidth(width);
        lines << flowing.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
    }
    layout.endLayout();
    return lines;
}

} // namespace tessaly
