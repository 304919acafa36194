#include "shared/dialogs/splash/splash_window.h"

#include "platform/base/nested_dispatch.h"
#include "shared/support/art.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

constexpr auto kLifetime = 1500ms;

bool IsPress(const QEvent& event)
{
    return event.type() == QEvent::KeyPress || event.type() == QEvent::MouseButtonPress ||
           event.type() == QEvent::NonClientAreaMouseButtonPress;
}

} // namespace

void CSplashWnd::ShowSplashScreen(const QString& drawing, QWidget& owner)
{
    if (owner.findChild<CSplashWnd*>())
        return;
    QImage picture = ArtImage("splash/" + drawing, {}, owner.devicePixelRatio());
    if (!picture.isNull())
        (new CSplashWnd(std::move(picture), owner))->show();
}

CSplashWnd::CSplashWnd(QImage picture, QWidget& owner)
    : QWidget(&owner, Qt::SplashScreen | Qt::WindowDoesNotAcceptFocus), m_picture(std::move(picture))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::ArrowCursor);
    setFixedSize(m_picture.deviceIndependentSize().toSize());
    move(owner.screen()->availableGeometry().center() - rect().center());

    m_lifetime.callOnTimeout(this, [this] {
        if (!NestedDispatch::IsActive())
            close();
    });
    m_lifetime.start(kLifetime);
    qApp->installEventFilter(this);
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(rect(), m_picture);
}

bool CSplashWnd::eventFilter(QObject*, QEvent* event)
{
    if (!isVisible())
        return false;
    // Claimed, a shortcut arrives as an ordinary key.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return IsPress(*event) && close();
}

} // namespace tessaly
