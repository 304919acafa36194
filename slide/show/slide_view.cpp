#include "slide/show/slide_view.h"

#include "resources/strings/slide_show.h"
#include "shared/sound/media_window.h"
#include "shared/support/resource_library.h"
#include "slide/show/slide_painter.h"

#include <QMouseEvent>
#include <QScreen>

namespace tessaly {
namespace {

constexpr std::chrono::milliseconds kTick{100};

} // namespace

CSlideView::CSlideView(CSlideDoc& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    m_timer.callOnTimeout(this, &CSlideView::OnTimer);
}

CSlideView::~CSlideView()
{
    Reset();
}

bool CSlideView::Start()
{
    if (!m_slide && !Step(std::nullopt, Direction::Forward))
        return false;
    m_sinceAdvance.start();
    if (IsRunning())
        return true;

    m_timer.start(kTick);
    setCursor(Qt::BlankCursor);
    m_inhibitor.emplace(QGuiApplication::applicationDisplayName(), LoadString(ids::ShowIsRunning));
    if (m_doc.Props().playMidi)
        PlaySoundFile(m_doc.Props().pathMidi,
                      {.type = SoundType::Music, .quiet = true, .loop = sound::Loop::Yes});
    return true;
}

void CSlideView::Stop()
{
    m_timer.stop();
    unsetCursor();
    m_inhibitor.reset();
    StopSound(SoundType::Music);
}

void CSlideView::Reset()
{
    Stop();
    StopSound(SoundType::Picture);
    m_slide.reset();
    FitToWindow();
}

void CSlideView::Advance(Direction direction)
{
    if (Step(m_slide ? std::optional(m_slide->index) : std::nullopt, direction))
        return;
    const bool wraps = !IsRunning() || m_doc.Props().autoRepeat || !m_doc.Props().autoShow;
    if ((wraps && Step(std::nullopt, direction)) || !IsRunning())
        return;
    Stop();
    emit Ended();
}

void CSlideView::StepFromEnd(Direction direction)
{
    Step(std::nullopt, direction);
}

bool CSlideView::Step(std::optional<qsizetype> from, Direction direction)
{
    SetPictureArea();
    auto slide = m_doc.FindSlide(from, direction);
    if (!slide)
        return false;

    m_slide = std::move(slide);
    FitToWindow();
    if (m_doc.Props().playSounds) {
        StopSound(SoundType::Picture);
        PlaySoundFile(m_slide->info.audioFile, {.quiet = true});
    }
    m_sinceAdvance.start();
    m_doc.DecodeAhead(m_slide->index, direction);
    return true;
}

void CSlideView::OnTimer()
{
    const CSlideProps& props = m_doc.Props();
    if (props.autoShow && m_sinceAdvance.elapsed() >= props.delay && !IsSoundPlaying(SoundType::Picture))
        Advance(Direction::Forward);
}

void CSlideView::ApplyProps()
{
    if (!m_slide)
        return;
    SetPictureArea();
    if (auto again = m_doc.FindSlide(m_slide->index - 1, Direction::Forward))
        m_slide = std::move(again);
    FitToWindow();
    m_doc.DecodeAhead(m_slide->index, Direction::Forward);
}

/// Pictures are decoded for the whole screen, so that changing the window's size decodes nothing anew.
void CSlideView::SetPictureArea()
{
    const QSize largest = screen()->size().expandedTo(size());
    m_doc.SetPictureArea(SlidePainter(m_doc.Props().dataFields).PictureArea(largest) * devicePixelRatioF());
}

void CSlideView::FitToWindow()
{
    const QSize area = SlidePainter(m_doc.Props().dataFields).PictureArea(size()) * devicePixelRatioF();
    m_fitted = m_slide ? m_slide->image : QImage();
    if (!m_fitted.isNull() && m_fitted.size().boundedTo(area) != m_fitted.size())
        m_fitted = m_fitted.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    update();
}

void CSlideView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_slide)
        return;
    const SlidePainter layout(m_doc.Props().dataFields);
    const QSizeF pictureSize = QSizeF(m_fitted.size()) / devicePixelRatioF();
    const QRect place = layout.PlacePicture(pictureSize.toSize(), size());
    painter.drawImage(QRectF(place.topLeft(), pictureSize), m_fitted);
    layout.DrawCaptions(painter, m_slide->info, place.top() + place.height(), width());
}

void CSlideView::resizeEvent(QResizeEvent*)
{
    FitToWindow();
}

void CSlideView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Advance(Direction::Forward);
    else if (event->button() == Qt::RightButton)
        Advance(Direction::Backward);
}

} // namespace tessaly
