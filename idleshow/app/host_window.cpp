#include "idleshow/app/host_window.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace tessaly {
namespace {

/// Qt tells nothing of what happens to a foreign window.
constexpr std::chrono::milliseconds kWatchInterval{250};

} // namespace

HostWindow::HostWindow(WId id) : m_id(id)
{
    if (Size())
        m_window.reset(QWindow::fromWinId(id));
}

void HostWindow::Embed(QWindow& guest, std::function<void()> onGone)
{
    const auto follow = [this, &guest, onGone = std::move(onGone)] {
        if (const auto size = Size())
            guest.setGeometry(QRect(QPoint(), *size / guest.devicePixelRatio()));
        else
            onGone();
    };
    guest.setParent(m_window.get());
    follow();
    guest.setVisible(true);
    m_watch.callOnTimeout(&guest, follow);
    m_watch.start(kWatchInterval);
}

std::optional<QSize> HostWindow::Size() const
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !m_id)
        return std::nullopt;
    const auto request = xcb_get_geometry(x11->connection(), static_cast<xcb_drawable_t>(m_id));
    const QScopedPointer<xcb_get_geometry_reply_t, QScopedPointerPodDeleter> geometry(
        xcb_get_geometry_reply(x11->connection(), request, nullptr));
    return geometry ? std::optional(QSize(geometry->width, geometry->height)) : std::nullopt;
}

} // namespace tessaly
