#include "retouch/view/full_screen.h"

#include "resources/strings/retouch.h"
#include "shared/support/resource_library.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace tessaly {
namespace {

class CFSMainFrame : public QWidget {
public:
    CFSMainFrame(CPicture picture, QWidget& owner)
        : QWidget(&owner, Qt::Window), m_picture(std::move(picture))
    {
        setObjectName("fullScreen");
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(LoadString(ids::FullScreenTitle));
        setContextMenuPolicy(Qt::PreventContextMenu);
        setGeometry(owner.screen()->geometry());
    }

private:
    void paintEvent(QPaintEvent*) override
    {
        QSize shown = m_picture.GetDimensions();
        if (shown.width() >= width() || shown.height() >= height())
            shown = m_picture.GetFitSize(size());

        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        m_picture.Paint(painter, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, shown, rect()));
    }

    void keyPressEvent(QKeyEvent*) override { close(); }
    void mousePressEvent(QMouseEvent*) override { close(); }
    /// Tab is a key like any other.
    bool focusNextPrevChild(bool) override { return false; }

    CPicture m_picture;
};

} // namespace

void ShowFullScreen(const CPicture& picture, QWidget& owner)
{
    auto* viewer = new CFSMainFrame(picture, owner);
    viewer->showFullScreen();
    viewer->activateWindow();
}

} // namespace tessaly
