#include "idleshow/app/saver_window.h"

#include "shared/support/art.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <utility>

namespace tessaly {
namespace {

constexpr std::chrono::milliseconds kShortestInterval{20};
constexpr int kIgnoredMouseMove = 3;
/// A window hears of the pointer only while it is on the screen and the pointer is over it: a move made while
/// the window maps, or over another program's window above it, sends it nothing.
constexpr std::chrono::milliseconds kMouseWatchInterval{50};
constexpr QSize kStartPictureSize{640, 440};

QFont CaptionFont(SaverMode mode)
{
    QFont font = mode == SaverMode::Preview ? QFont("Small Fonts", 4) : QFont("Times New Roman", 14);
    font.setStyleHint(mode == SaverMode::Preview ? QFont::SansSerif : QFont::Serif);
    return font;
}

} // namespace

SaverWindow::SaverWindow(SaverMode mode, const SaverSettings& settings)
    : m_mode(mode), m_font(CaptionFont(mode)), m_source(MakeSlideSource(settings))
{
    if (mode == SaverMode::FullScreen)
        setCursor(Qt::BlankCursor);
    else
        setFlags(flags() | Qt::BypassWindowManagerHint | Qt::WindowTransparentForInput |
                 Qt::WindowDoesNotAcceptFocus);
    setTitle(QGuiApplication::applicationDisplayName());
    m_timer.setSingleShot(true);
    m_timer.setInterval(std::max(settings.interval, kShortestInterval));
    m_timer.callOnTimeout(this, &SaverWindow::Advance);
    m_mouseWatch.setInterval(kMouseWatchInterval);
    m_mouseWatch.callOnTimeout(this, [this] { CheckMouse(QCursor::pos()); });
}

void SaverWindow::CoverScreen()
{
    setGeometry(screen()->geometry());
    if (m_mode == SaverMode::FullScreen) {
        setFlags(flags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        showFullScreen();
        requestActivate();
    } else {
        setVisible(true);
        lower();
    }
    StartShow();
}

void SaverWindow::StartShow()
{
    WatchMouse();
    m_current = {ArtImage("saver/start", kStartPictureSize.boundedTo(size()), devicePixelRatio())};
    LoadAhead();
}

void SaverWindow::WatchMouse()
{
    if (m_mode != SaverMode::FullScreen)
        return;
    // Asked of the display server, so that it is where the pointer is now, not where the last event said.
    // Taken before the window maps, so that no move made on the shown saver can become part of it.
    m_mouseAtStart = QCursor::pos();
    m_mouseWatch.start();
}

bool SaverWindow::event(QEvent* event)
{
    if (m_mode != SaverMode::FullScreen)
        return QRasterWindow::event(event);

    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        QCoreApplication::exit();
        break;
    case QEvent::MouseMove:
        CheckMouse(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::Enter:
        CheckMouse(static_cast<QEnterEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::FocusOut:
    case QEvent::Leave:
        CheckMouse(QCursor::pos());
        break;
    case QEvent::Close:
        event->ignore();
        return true;
    default:
        break;
    }
    return QRasterWindow::event(event);
}

void SaverWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(m_font);
    Stage().Paint(painter, m_current);
}

SaverStage SaverWindow::Stage() const
{
    return {size(), devicePixelRatio(), QFontMetrics(m_font).lineSpacing()};
}

void SaverWindow::LoadAhead()
{
    m_job.Start(
        [source = m_source, stage = Stage()](std::stop_token stop) { return source->Next(stage, stop); },
        [this](std::optional<SaverSlide> slide) {
            if (m_timer.isActive())
                m_next = std::move(slide);
            else
                Present(std::move(slide).value_or(SaverSlide()));
        });
}

void SaverWindow::Advance()
{
    if (m_next)
        Present(*std::exchange(m_next, std::nullopt));
    else if (!m_job.IsPending())
        LoadAhead();
}

void SaverWindow::Present(SaverSlide slide)
{
    m_current = std::move(slide);
    update();
    m_timer.start();
    LoadAhead();
}

void SaverWindow::CheckMouse(QPoint position)
{
    const QPoint move = position - m_mouseAtStart;
    if (std::max(std::abs(move.x()), std::abs(move.y())) > kIgnoredMouseMove)
        QCoreApplication::exit();
}

} // namespace tessaly
