#include "shared/support/progress_dialog.h"

#include "platform/base/nested_dispatch.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"
#include "ui_progress_dialog.h"

#include <QApplication>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

constexpr auto kRevealDelay = 250ms;
constexpr auto kPumpInterval = 20ms;

} // namespace

CDlgProgress::CDlgProgress(StringId caption, StringId status, Animation animation, StopButton stop)
    : m_ui(std::make_unique<::Ui::ProgressDialog>())
{
    m_ui->setupUi(this);
    if (caption != StringId::None)
        setWindowTitle(LoadString(caption));
    SetStatus(status == StringId::None ? m_ui->status->text() : LoadString(status));
    m_ui->bar->hide();
    m_ui->animation->Play(animation);
    m_ui->stopButton->setVisible(stop == StopButton::Shown);
    m_ui->stopOrSkipButton->setVisible(stop == StopButton::StopOrSkip);
    for (const QPushButton* button : {m_ui->stopButton, m_ui->stopOrSkipButton})
        connect(button, &QPushButton::clicked, this, &CDlgProgress::reject);

    m_revealTimer.setInterval(kRevealDelay);
    m_revealTimer.callOnTimeout(this, &CDlgProgress::Reveal);
}

CDlgProgress::~CDlgProgress()
{
    DestroyWindow();
}

bool CDlgProgress::Create(QWidget* parent)
{
    if (QWidget* owner = parent ? parent->window() : DialogOwner(); owner && owner != this) {
        setParent(owner, windowFlags());
        // The caller owns this object, even if the window below goes first.
        connect(owner, &QObject::destroyed, this, &CDlgProgress::DestroyWindow);
    }
    UpdateWidgets();
    m_programWasActive = QApplication::applicationState() == Qt::ApplicationActive;
    // A modal window blocks input even while it is kept off the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
    show();
    m_revealTimer.start();
    return true;
}

void CDlgProgress::DestroyWindow()
{
    m_revealTimer.stop();
    const bool neverAppeared = isVisible() && testAttribute(Qt::WA_DontShowOnScreen);
    hide();
    if (parentWidget()) {
        // Work often follows a question, whose closing hands the focus back to the window below. While that
        // was blocked Qt passed the focus on to this unseen dialog, and no shortcut would work from now on.
        if (neverAppeared && m_programWasActive && !QApplication::activeWindow() &&
            parentWidget()->isVisible())
            QApplication::setActiveWindow(parentWidget());
        parentWidget()->disconnect(this);
        setParent(nullptr, windowFlags());
    }
}

void CDlgProgress::SetStatus(const QString& text)
{
    m_status = text;
    ScheduleUpdate();
}

void CDlgProgress::SetStatusId(StringId id)
{
    SetStatus(LoadString(id));
}

void CDlgProgress::SetRange(int lower, int upper)
{
    // An empty range would turn the bar into a busy indicator.
    m_ui->bar->setRange(lower, upper > lower ? upper : lower + 1);
    m_ui->bar->show();
    MoveTo(m_position);
}

void CDlgProgress::SetStep(int step)
{
    m_step = step;
}

void CDlgProgress::SetPos(int position)
{
    MoveTo(position);
    Pump();
}

void CDlgProgress::OffsetPos(int offset)
{
    MoveTo(qint64{m_position} + offset);
    Pump();
}

void CDlgProgress::StepIt()
{
    OffsetPos(m_step);
}

bool CDlgProgress::IsCancelled()
{
    if (!m_cancelled)
        Pump();
    return m_cancelled;
}

void CDlgProgress::ResetCancel()
{
    m_cancelled = false;
}

void CDlgProgress::reject()
{
    m_cancelled = true;
}

void CDlgProgress::MoveTo(qint64 position)
{
    m_position = static_cast<int>(std::clamp<qint64>(position, m_ui->bar->minimum(), m_ui->bar->maximum()));
    ScheduleUpdate();
}

/// The widgets follow when events are next dispatched, by a pump or by any other loop.
void CDlgProgress::ScheduleUpdate()
{
    if (!std::exchange(m_updateScheduled, true))
        QMetaObject::invokeMethod(this, &CDlgProgress::UpdateWidgets, Qt::QueuedConnection);
}

void CDlgProgress::Pump()
{
    if (!isVisible() || !m_nextPump.hasExpired())
        return;
    const NestedDispatch holdBackQueuedMessages;
    QCoreApplication::processEvents();
    m_nextPump.setRemainingTime(kPumpInterval);
}

void CDlgProgress::Reveal()
{
    // Appearing now would bury a question that the work is asking; the timer tries again.
    if (QApplication::activeModalWidget() != this)
        return;
    m_revealTimer.stop();
    hide();
    setAttribute(Qt::WA_DontShowOnScreen, false);
    show();
}

void CDlgProgress::UpdateWidgets()
{
    m_updateScheduled = false;
    m_ui->status->setText(m_status);
    m_ui->bar->setValue(m_position);
}

} // namespace tessaly
