#pragma once

#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

namespace tessaly {

/// An X11 window of another program.
class HostWindow {
public:
    explicit HostWindow(WId id);

    /// Null when there was no such window.
    QWindow* Window() const { return m_window.get(); }

    /// Shows `guest` over the whole inside of this window, whatever size that takes, and calls `onGone` when
    /// its owner has destroyed it. Destroy the guest first.
    void Embed(QWindow& guest, std::function<void()> onGone);

private:
    /// In device pixels.
    std::optional<QSize> Size() const;

    WId m_id;
    std::unique_ptr<QWindow> m_window;
    QTimer m_watch;
};

} // namespace tessaly
