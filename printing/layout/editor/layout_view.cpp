#include "printing/layout/editor/layout_view.h"

#include "printing/layout/editor/text_dialog.h"
#include "printing/layout/placement.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace tessaly {
namespace {

constexpr QMargins kAroundPaper(20, 20, 20, 20);
constexpr int kShadowLines = 6;
constexpr int kShadowInset = 5;
constexpr int kShadowGrayStep = 25;

void DrawPaper(QPainter& painter, const QRect& paper, const QRect& printable)
{
    painter.fillRect(paper, Qt::white);
    const Edges edges = Edges::Of(paper);
    for (int line = 0; line < kShadowLines; ++line) {
        const int gray = kShadowGrayStep * line;
        painter.setPen(QColor(gray, gray, gray));
        painter.drawPolyline(QPolygon({{edges.right + line, edges.top + kShadowInset},
                                       {edges.right + line, edges.bottom + line},
                                       {edges.left + kShadowInset, edges.bottom + line}}));
    }
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.drawRect(printable.adjusted(0, 0, -1, -1));
}

} // namespace

CCPView::CCPView(CCPDoc& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    setBackgroundRole(QPalette::Dark);
    setAutoFillBackground(true);
    setMouseTracking(true);
    // Taking the focus applies a measure that is being typed, before a click selects something else.
    setFocusPolicy(Qt::ClickFocus);
    m_tracker.SetChangeCallback([this](const QRect&) {
        update();
        emit SelectionChanged();
    });
    Select(0);
    LoadPicture();
}

void CCPView::LoadPicture()
{
    m_pictureJob.Start(
        [picture = m_document.Job().Picture(), area = screen()->size(),
         scale = devicePixelRatioF()](std::stop_token) { return PrepareImage(picture, area, scale); },
        [this](PrintImage image) {
            m_picture = std::move(image);
            update();
        });
}

QTransform CCPView::PaperTransform() const
{
    const QRectF room = rect() - kAroundPaper;
    const QSizeF paper = m_document.Page().paper.size();
    const double scale = std::min(room.width() / paper.width(), room.height() / paper.height());
    return QTransform::fromTranslate(room.center().x(), room.center().y())
        .scale(scale, scale)
        .translate(-paper.width() / 2, -paper.height() / 2);
}

QRect CCPView::PageRect() const
{
    return PaperTransform().mapRect(m_document.Page().printable);
}

const CCPLayoutObj* CCPView::Selection() const
{
    return m_selected ? &m_document.Objects()[*m_selected] : nullptr;
}

PageFractions CCPView::SelectedRect() const
{
    if (!m_selected)
        return {};
    return m_tracker.IsTracking() ? AfterDrag(Selection()->rect, m_tracker.Rect(), PageRect())
                                  : Selection()->rect;
}

void CCPView::Select(std::optional<std::size_t> index)
{
    m_selected = index < m_document.Objects().size() ? index : std::nullopt;
    ShowSelection();
}

void CCPView::ShowSelection()
{
    m_tracker.Cancel();
    m_tracker.SetBounds(PageRect());
    m_tracker.SetRect(m_selected ? ToDeviceRect(Selection()->rect, PageRect()) : QRect());
    update();
    emit SelectionChanged();
}

void CCPView::SetObjectRect(const PageFractions& rect)
{
    if (const PageFractions kept = KeptOnPage(rect);
        m_selected && !SamePageFractions(kept, Selection()->rect)) {
        m_document.Objects()[*m_selected].rect = kept;
        m_document.SetModified();
    }
    ShowSelection();
}

void CCPView::AddObject(CCPLayoutObj object)
{
    LayoutObjects& objects = m_document.Objects();
    const auto before = m_selected;
    objects.insert(objects.begin(), std::move(object));
    Select(0);
    if (!EditSelection()) {
        objects.erase(objects.begin());
        Select(before);
    }
}

bool CCPView::EditSelection()
{
    if (!m_selected)
        return false;
    CCPLayoutObj& object = m_document.Objects()[*m_selected];
    // The field names stand in for the texts of a printed picture, as on the page.
    const FieldTexts names = m_document.Job().FieldNames();
    const QString shown = m_document.GetText(object, m_document.Job().FieldNameMap() ? &names : nullptr);
    const auto redraw = [this] { update(); };
    if (!EditTextObject(object, shown, redraw, window()))
        return false;
    m_document.SetModified();
    return true;
}

void CCPView::DeleteSelection()
{
    if (!m_selected || Selection()->IsPictureObject())
        return;
    LayoutObjects& objects = m_document.Objects();
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(*m_selected));
    m_document.SetModified();
    Select(*m_selected < objects.size() ? *m_selected : 0);
}

std::optional<std::size_t> CCPView::ObjectAt(QPoint point) const
{
    if (m_tracker.HitTest(point))
        return m_selected;
    const LayoutObjects& objects = m_document.Objects();
    const QRect page = PageRect();
    for (std::size_t index = 0; index < objects.size(); ++index) {
        if (ToDeviceRect(objects[index].rect, page).contains(point))
            return index;
    }
    return std::nullopt;
}

void CCPView::paintEvent(QPaintEvent*)
{
    const PageMetrics page = m_document.Page();
    const FieldTexts names = m_document.Job().FieldNames();
    QPainter painter(this);
    DrawPaper(painter, PaperTransform().mapRect(page.paper), PageRect());

    // In the printer's dots, so that lines break where they will on paper.
    painter.save();
    painter.setTransform(PaperTransform());
    painter.setClipRect(page.paper);
    m_document.DrawLayout(painter, page.printable, m_picture,
                          m_document.Job().FieldNameMap() ? &names : nullptr);
    painter.restore();
    m_tracker.Draw(painter);
}

void CCPView::resizeEvent(QResizeEvent*)
{
    ShowSelection();
}

void CCPView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Select(ObjectAt(event->pos()));
    m_tracker.BeginTrack(event->pos());
}

void CCPView::mouseMoveEvent(QMouseEvent* event)
{
    m_tracker.DragTo(event->pos());
    setCursor(m_tracker.CursorAt(event->pos()).value_or(Qt::ArrowCursor));
}

void CCPView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const PageFractions dragged = SelectedRect();
    if (m_tracker.Finish())
        SetObjectRect(dragged);
}

void CCPView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Select(ObjectAt(event->pos()));
    EditSelection();
}

void CCPView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_tracker.IsTracking())
        ShowSelection();
    else
        QWidget::keyPressEvent(event);
}

} // namespace tessaly
