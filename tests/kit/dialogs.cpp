#include "tests/kit/dialogs.h"

#include "shared/support/messages.h"
#include "tests/kit/printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace tessaly::testkit {
namespace {

using Answer = std::function<void(QDialog&)>;

QString Describe(const QDialog& dialog)
{
    const auto* box = qobject_cast<const QMessageBox*>(&dialog);
    return box ? box->text() : dialog.windowTitle();
}

class DialogWatcher : public QObject {
public:
    DialogWatcher() { qApp->installEventFilter(this); }

    /// Answers stated inside an answer come before those that were waiting already.
    void Add(Answer answer) { m_levels.back().push_back(std::move(answer)); }
    void StopNextProgress() { m_stopNextProgress = true; }
    std::size_t Unused() const { return m_levels.back().size() + m_stopNextProgress; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* dialog = event->type() == QEvent::Show ? qobject_cast<QDialog*>(object) : nullptr;
        if (!dialog || !dialog->isModal() || event->spontaneous())
            return false;
        // A progress dialog is modal, but asks nothing.
        if (!dialog->inherits("tessaly::CDlgProgress"))
            QTimer::singleShot(0, dialog, [this, dialog] { Handle(*dialog); });
        else if (std::exchange(m_stopNextProgress, false))
            dialog->reject();
        return false;
    }

private:
    Answer Next()
    {
        for (auto level = m_levels.rbegin(); level != m_levels.rend(); ++level) {
            if (!level->empty()) {
                Answer answer = std::move(level->front());
                level->pop_front();
                return answer;
            }
        }
        return [](QDialog& dialog) {
            ADD_FAILURE() << "unexpected dialog: " << Describe(dialog).toStdString();
            dialog.done(QDialog::Rejected);
        };
    }

    void Handle(QDialog& dialog)
    {
        const QPointer<QDialog> alive(&dialog);
        const Answer answer = Next();
        m_levels.emplace_back();
        answer(dialog);
        const std::deque<Answer> following = std::move(m_levels.back());
        m_levels.pop_back();
        m_levels.back().insert(m_levels.back().begin(), following.begin(), following.end());

        if (alive && dialog.isVisible()) {
            ADD_FAILURE() << "dialog left open: " << Describe(dialog).toStdString();
            dialog.done(QDialog::Rejected);
        }
    }

    std::vector<std::deque<Answer>> m_levels{1};
    bool m_stopNextProgress = false;
};

std::unique_ptr<DialogWatcher> g_watcher;

} // namespace

void ExpectDialog(std::function<void(QDialog&)> answer)
{
    g_watcher->Add(std::move(answer));
}

void ExpectMessageBox(const QString& text, QMessageBox::StandardButton button)
{
    ExpectDialog([text, button](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_TRUE(box) << "not a message box: " << Describe(dialog).toStdString();
        EXPECT_EQ(box->text(), text);
        ASSERT_TRUE(box->button(button));
        box->button(button)->click();
    });
}

void StopNextProgressDialog()
{
    g_watcher->StopNextProgress();
}

void Press(QDialog& dialog, QDialogButtonBox::StandardButton button)
{
    const auto* box = dialog.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(box && box->button(button));
    box->button(button)->click();
}

QString TakeMessages()
{
    return TakeComposedMessage().value_or(ComposedMessage{}).text;
}

void StartAnsweringDialogs()
{
    g_watcher = std::make_unique<DialogWatcher>();
}

void StopAnsweringDialogs()
{
    EXPECT_EQ(g_watcher->Unused(), 0u) << "expected dialogs never appeared";
    g_watcher.reset();
}

} // namespace tessaly::testkit
