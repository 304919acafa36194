#pragma once

// Working the real programs as a person would, on a PrivateDisplay; link tests_e2e_kit. Input is only sent:
// wait for its effect with WaitUntil.

#include "tests/kit/kit.h"

#include <QRect>

#include <functional>

namespace tessaly::testkit {

/// A program's window on the screen. Points count from the top left corner of its inside.
class ScreenWindow {
public:
    /// The visible windows whose title matches the regular expression, of one process or of any.
    static QList<ScreenWindow> Find(const QString& title, qint64 pid = 0);
    /// Waits for such a window, and throws when none comes.
    static ScreenWindow WaitFor(const QString& title, qint64 pid = 0);

    QString Title() const;
    /// Its inside, on the screen.
    QRect Geometry() const;
    QPoint ToScreen(QPoint point) const { return Geometry().topLeft() + point; }
    bool IsVisible() const;
    /// One of its window properties as xprop reports it, such as "_NET_WM_WINDOW_TYPE".
    QString Property(const QString& name) const;
    bool IsActive() const;
    [[nodiscard]] bool WaitUntilGone() const;

    void Activate() const;
    /// Puts the corner of its frame there.
    void Move(QPoint position) const;
    /// Asks the window manager to minimise it, as its title bar's button does.
    void Minimise() const;

    /// These activate the window first. Keys have xdotool's names: "ctrl+a", "Return", "Next".
    void Keys(const QStringList& keys) const;
    void Type(const QString& text) const;
    void Click(QPoint point, Qt::MouseButton button = Qt::LeftButton) const;
    void DoubleClick(QPoint point) const;

    bool operator==(const ScreenWindow&) const = default;

private:
    explicit ScreenWindow(QString id) : m_id(std::move(id)) {}

    QString m_id;
};

/// The whole screen.
QRect ScreenRect();

/// Whether `box` stands in the middle of `owner`, give or take the window manager's frame.
bool IsCentredOver(const ScreenWindow& box, const ScreenWindow& owner);

/// Presses Return in `dialog` and answers the box titled `boxTitle` that refuses what it holds: whether the
/// box stood over the dialog, which stayed open, and went away.
bool RefusesOverItself(const ScreenWindow& dialog, const QString& boxTitle);

/// Presses Return in a save chooser of `title` whose name would replace a file, answers the question of that
/// title with the key `answer` after `look` has seen it, and, for Escape (No), closes the chooser that comes
/// back. Whether the question stood over `owner`, and the chooser came back as it was and went away.
bool ReplacesThroughTheChooser(const ScreenWindow& owner, const ScreenWindow& chooser, const QString& title,
                               const QString& answer,
                               const std::function<void(const ScreenWindow&)>& look = {});

/// Drags with the left button between two points of the screen, holding `modifier` ("ctrl") if there is one.
void Drag(QPoint from, QPoint to, const QString& modifier = {});

/// The process behind the bus name of an automation object.
qint64 ProcessOf(const QString& busName);

} // namespace tessaly::testkit
