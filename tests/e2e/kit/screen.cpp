#include "tests/e2e/kit/screen.h"

#include <QRegularExpression>

namespace tessaly::testkit {
namespace {

constexpr int kDragSteps = 12;
/// A hand's pace, in seconds: source and target of a drag talk to each other between two moves.
constexpr char kDragPace[] = "0.05";

/// What it printed. Not finding a window is no failure. This program goes on dispatching meanwhile, because
/// it may be the controller, the owner of the clipboard or the source of a drag.
QString Ask(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted()) << "cannot start " << program.toStdString();
    EXPECT_TRUE(WaitUntil([&] { return process.state() == QProcess::NotRunning; }));
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString Xdotool(const QStringList& arguments)
{
    return Ask("xdotool", arguments);
}

QStringList MoveTo(QPoint point)
{
    return {"mousemove", QString::number(point.x()), QString::number(point.y())};
}

} // namespace

QList<ScreenWindow> ScreenWindow::Find(const QString& title, qint64 pid)
{
    QStringList search{"search", "--all", "--onlyvisible"};
    if (pid)
        search << "--pid" << QString::number(pid);
    QList<ScreenWindow> windows;
    for (const QString& id : Xdotool(search << "--name" << title).split('\n', Qt::SkipEmptyParts))
        windows << ScreenWindow(id);
    return windows;
}

ScreenWindow ScreenWindow::WaitFor(const QString& title, qint64 pid)
{
    QList<ScreenWindow> found;
    if (!WaitUntil([&] { return !(found = Find(title, pid)).isEmpty(); }))
        throw std::runtime_error("no window with the title " + title.toStdString());
    return found.last();
}

QString ScreenWindow::Title() const
{
    return Xdotool({"getwindowname", m_id});
}

QRect ScreenWindow::Geometry() const
{
    // xdotool counts the window's frame twice.
    const QString report = Ask("xwininfo", {"-id", m_id});
    const auto number = [&](const QString& label) {
        return QRegularExpression(label + R"(:\s*(-?\d+))").match(report).captured(1).toInt();
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height")};
}

bool ScreenWindow::IsVisible() const
{
    return Ask("xwininfo", {"-id", m_id}).contains("IsViewable");
}

QString ScreenWindow::Property(const QString& name) const
{
    return Ask("xprop", {"-id", m_id, name});
}

bool ScreenWindow::IsActive() const
{
    return Xdotool({"getwindowfocus"}) == m_id;
}

bool ScreenWindow::WaitUntilGone() const
{
    return WaitUntil([this] { return !IsVisible(); });
}

void ScreenWindow::Activate() const
{
    EXPECT_TRUE(WaitUntil([this] {
        if (IsActive())
            return true;
        Xdotool({"windowactivate", m_id});
        return false;
    })) << "cannot activate "
        << Title().toStdString();
}

void ScreenWindow::Move(QPoint position) const
{
    Xdotool({"windowmove", "--sync", m_id, QString::number(position.x()), QString::number(position.y())});
}

void ScreenWindow::Minimise() const
{
    Xdotool({"windowminimize", "--sync", m_id});
}

void ScreenWindow::Keys(const QStringList& keys) const
{
    Activate();
    Xdotool(QStringList{"key"} + keys);
}

void ScreenWindow::Type(const QString& text) const
{
    Activate();
    Xdotool({"type", "--", text});
}

void ScreenWindow::Click(QPoint point, Qt::MouseButton button) const
{
    Activate();
    Xdotool(MoveTo(ToScreen(point)) << "click" << (button == Qt::RightButton ? "3" : "1"));
}

void ScreenWindow::DoubleClick(QPoint point) const
{
    Activate();
    Xdotool(MoveTo(ToScreen(point)) + QStringList{"click", "--repeat", "2", "--delay", "20", "1"});
}

QRect ScreenRect()
{
    const QStringList size = Xdotool({"getdisplaygeometry"}).split(' ');
    return size.size() == 2 ? QRect(0, 0, size[0].toInt(), size[1].toInt()) : QRect();
}

bool IsCentredOver(const ScreenWindow& box, const ScreenWindow& owner)
{
    constexpr int kFrame = 40;
    const QPoint offset = box.Geometry().center() - owner.Geometry().center();
    return std::abs(offset.x()) <= kFrame && std::abs(offset.y()) <= kFrame;
}

bool RefusesOverItself(const ScreenWindow& dialog, const QString& boxTitle)
{
    dialog.Keys({"Return"});
    const ScreenWindow box = ScreenWindow::WaitFor(boxTitle);
    const bool over = dialog.IsVisible() && IsCentredOver(box, dialog);
    box.Keys({"Return"});
    return box.WaitUntilGone() && over;
}

bool ReplacesThroughTheChooser(const ScreenWindow& owner, const ScreenWindow& chooser, const QString& title,
                               const QString& answer, const std::function<void(const ScreenWindow&)>& look)
{
    const QSize chooserSize = chooser.Geometry().size();
    Xdotool({"mousemove", "0", "0"}); // a box that follows the pointer goes to the corner
    chooser.Keys({"Return"});
    if (!chooser.WaitUntilGone())
        return false;
    const ScreenWindow question = ScreenWindow::WaitFor(title);
    const bool over = IsCentredOver(question, owner);
    if (look)
        look(question);
    question.Keys({answer});
    if (!question.WaitUntilGone())
        return false;
    if (answer != "Escape")
        return over;
    const ScreenWindow again = ScreenWindow::WaitFor(title);
    const bool asItWas = again.Geometry().size() == chooserSize;
    again.Keys({"Escape"});
    return again.WaitUntilGone() && over && asItWas;
}

void Drag(QPoint from, QPoint to, const QString& modifier)
{
    const QStringList pause{"sleep", kDragPace};
    QStringList script = MoveTo(from) + QStringList{"mousedown", "1"} + pause;
    for (int step = 1; step <= kDragSteps; ++step) {
        script += MoveTo(from + (to - from) * step / kDragSteps) + pause;
        if (step == 1 && !modifier.isEmpty())
            script += {"keydown", modifier};
    }
    for (int wiggle = 1; wiggle <= kDragSteps; ++wiggle)
        script += MoveTo(to + QPoint(wiggle % 2, 0)) + pause;
    script += {"mouseup", "1"};
    if (!modifier.isEmpty())
        script += {"keyup", modifier};
    Xdotool(script);
}

qint64 ProcessOf(const QString& busName)
{
    return busName.section(".p", -1).toLongLong();
}

} // namespace tessaly::testkit
