#include "shared/support/message_box.h"

#include "platform/base/answering_call.h"
#include "platform/base/nested_dispatch.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QThread>

namespace tessaly {
namespace {

using namespace Qt::StringLiterals;

QMessageBox::Icon IconOf(Severity severity)
{
    switch (severity) {
    case Severity::Information:
        return QMessageBox::Information;
    case Severity::Warning:
        return QMessageBox::Warning;
    case Severity::Error:
        return QMessageBox::Critical;
    case Severity::None:
        break;
    }
    return QMessageBox::NoIcon;
}

/// Besides the caption, a title bar holds the window's icon and its three buttons, and a little room around
/// them.
constexpr int kTitleBarControls = 5;
/// Even a box of one word is wide enough to be read as a message.
constexpr int kMinimumWidthInCharacters = 30;

/// Title bars commonly draw their caption bold, in the font that the platform gives them.
int TitleBarWidth(const QWidget& box, const QString& caption)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int control = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    return QFontMetrics(font).horizontalAdvance(caption) + kTitleBarControls * control;
}

/// A box is only as wide as its text, so one with a short text would cut its own caption short. The box
/// sizes itself to its layout whenever it is shown, so the room is kept there.
void FitCaption(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int width = std::max(TitleBarWidth(box, box.windowTitle()),
                               kMinimumWidthInCharacters * box.fontMetrics().averageCharWidth());
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Minimum,
                                  QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

/// The longest run of characters without a place to wrap that a box shows as it is.
constexpr int kLongestUnbrokenRun = 32;

/// A box wraps its text between words only, so a long run without spaces, such as another program's text,
/// is given places to wrap that show as nothing.
QString Wrappable(const QString& text)
{
    QString wrappable;
    wrappable.reserve(text.size());
    int run = 0;
    for (const QChar character : text) {
        run = character.isSpace() ? 0 : run + 1;
        if (run > kLongestUnbrokenRun && !character.isLowSurrogate()) {
            wrappable += QChar(0x200B); // zero width space
            run = 1;
        }
        wrappable += character;
    }
    return wrappable;
}

/// The box sizes itself to its text whenever it is shown, within limits that the screen under the pointer
/// sets. A word too long for them is given places to wrap, and a text too high for them scrolls between the
/// icon and the buttons, which stay in view.
class BoundedBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        auto* label = findChild<QLabel*>(u"qt_msgbox_label"_s);
        if (label && label->minimumSizeHint().width() > label->width())
            setText(Wrappable(text()));
        const QScreen* shown = screen();
        if (!shown)
            return;
        const QRect room = shown->availableGeometry().marginsRemoved(FrameMargins());
        if (label && height() > room.height())
            ScrollText(*label);
        if (width() > room.width() || height() > room.height())
            setFixedSize(size().boundedTo(room.size()));
    }

private:
    /// The window manager's title bar and borders, give or take, while the box is not on the screen yet.
    QMargins FrameMargins() const
    {
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        return {border, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + border, border,
                border};
    }

    /// Puts the text in a scrolled area as wide as the text was, with the scroll bar beside it.
    void ScrollText(QLabel& label)
    {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!grid || qobject_cast<QScrollArea*>(label.parentWidget()->parentWidget()))
            return;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(&label), &row, &column, &rowSpan, &columnSpan);
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        scroll->setWidgetResizable(true);
        scroll->viewport()->setAutoFillBackground(false);
        const int textWidth = label.width();
        grid->removeWidget(&label);
        scroll->setWidget(&label);
        label.setAutoFillBackground(false);
        const int barWidth = scroll->verticalScrollBar()->sizeHint().width();
        scroll->setMinimumWidth(textWidth + barWidth);
        grid->addWidget(scroll, row, column, rowSpan, columnSpan);
        scroll->show(); // the box is on the screen already
        setFixedSize(width() + barWidth, height());
    }
};

} // namespace

QWidget* DialogOwner()
{
    QWidget* modal = QApplication::activeModalWidget();
    // A progress dialog that has not appeared yet can't carry another window.
    while (modal && modal->testAttribute(Qt::WA_DontShowOnScreen))
        modal = modal->parentWidget();
    if (modal)
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowType() == Qt::Window)
            return window;
    }
    return nullptr;
}

void ShowMessageBox(const QString& text, Severity severity)
{
    Ask({.text = text,
         .buttons = QMessageBox::Ok,
         .defaultButton = QMessageBox::Ok,
         .icon = IconOf(severity)});
}

bool MayAskUser()
{
    const auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    return application && application->thread() == QThread::currentThread() && !AnsweringCall::IsActive();
}

QMessageBox::StandardButton Ask(const Question& question)
{
    const QString caption = question.caption.isEmpty() ? QApplication::applicationName() : question.caption;
    BoundedBox box(question.icon, caption, question.text, question.buttons, DialogOwner());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(question.defaultButton);
    FitCaption(box);
    const NestedDispatch holdBackQueuedMessages;
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor); // the asker may be showing the busy cursor
    const int answer = box.exec();
    QGuiApplication::restoreOverrideCursor();
    return static_cast<QMessageBox::StandardButton>(answer);
}

} // namespace tessaly
