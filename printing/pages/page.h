#pragma once

#include "printing/core/draw_picture.h"

#include <QFont>
#include <QHash>
#include <QMap>

namespace tessaly {

/// By the picture's index in its source.
using PageImages = QHash<int, PrintImage>;

/// A page that has been laid out, in dots. Drawing it loads nothing: a picture that is not among the images
/// is left out.
class Page {
public:
    using Mark = std::function<void(QPainter&, const PageImages&)>;

    explicit Page(QColor ink = Qt::black) : m_ink(ink) {}

    void AddText(QPoint topLeft, const QString& line, const QFont& font);
    /// Answers their height.
    int AddLines(QPoint topLeft, const QStringList& lines, const QFont& font);
    void AddRule(const QRect& rule);
    void AddPicture(int index, const QRect& area, Placement placement);
    /// A drawing that needs the picture at this size.
    void AddDrawing(int index, QSize room, Mark mark);
    void Append(const Page& part);

    /// The pictures on the page, and the most room that each has.
    const QMap<int, QSize>& Rooms() const { return m_rooms; }
    void Draw(QPainter& painter, const PageImages& images) const;

private:
    void NeedPicture(int index, QSize room);

    QColor m_ink;
    std::vector<Mark> m_marks;
    QMap<int, QSize> m_rooms;
};

int TextWidth(const QString& line, const QFont& font);
/// Shortened, if need be, to this width.
QString ElidedText(const QString& line, const QFont& font, int width);
/// Breaks at line ends, between words and, failing that, inside them. The last line may be the first that
/// starts below `height`, which saves breaking a long text that won't be seen.
QStringList WrappedText(const QString& text, const QFont& font, int width, int height);

} // namespace tessaly
