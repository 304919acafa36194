#pragma once

#include <QTimer>
#include <QWidget>

namespace tessaly {

/// The picture that greets the user at start-up. It goes after a moment, or at the first key or click, which
/// it swallows. Its time does not run out while the start is showing its progress.
class CSplashWnd : public QWidget {
    Q_OBJECT

public:
    /// `drawing` is one of art/splash. Does nothing while `owner` has a splash already.
    static void ShowSplashScreen(const QString& drawing, QWidget& owner);

private:
    CSplashWnd(QImage picture, QWidget& owner);

    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

    QImage m_picture;
    QTimer m_lifetime;
};

} // namespace tessaly
