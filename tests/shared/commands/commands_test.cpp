#include "menus/viewer.h"
#include "platform/base/errors.h"
#include "shared/commands/common_commands.h"
#include "tests/kit/kit.h"

#include <QMainWindow>
#include <QStatusBar>
#include <QToolButton>

namespace tessaly {
namespace {

using namespace menus::viewer;
using namespace testkit;

class Commands : public testing::Test {
protected:
    Commands()
    {
        window.setMenuBar(commands.CreateMenuBar(MainMenuBar));
        window.addToolBar(toolBar);
        commands.Bind(
            Print, [this] { ++prints; }, [this] { return canPrint; });
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    /// What the user sees in the opened menu: "(disabled)", "*checked", "-" for a separator.
    QString Open(MenuId id)
    {
        QMenu* menu = commands.Menu(id);
        menu->popup({});
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            const QString text =
                action->isSeparator() ? "-" : (action->isChecked() ? "*" : "") + action->text();
            if (action->isVisible())
                entries += action->isEnabled() ? text : '(' + text + ')';
        }
        menu->close();
        return entries.join('|');
    }

    int prints = 0;
    bool canPrint = false;
    QMainWindow window;
    CommandSet commands{window};
    QToolBar* toolBar = commands.CreateToolBar(MainToolBar);
};

TEST_F(Commands, MenusShowTheStateOfTheMoment)
{
    commands.Bind(menus::common::ShowToolBar, ToggleVisibility(*toolBar));
    EXPECT_EQ(Open(ViewMenu), "(&Print...)|&Size|*&Toolbar|-|(&About Tessaly...)");

    commands.Bind(Print, {.run = [] {}, .text = [] { return QString("Print 3"); }});
    EXPECT_TRUE(commands.Trigger(menus::common::ShowToolBar));
    EXPECT_TRUE(toolBar->isHidden());
    EXPECT_EQ(Open(ViewMenu), "Print 3|&Size|&Toolbar|-|(&About Tessaly...)");
}

TEST_F(Commands, RadioMarksFollowTheProgramNotTheClick)
{
    int size = 0;
    commands.Bind(Small, {.run = [&] { size = 1; }, .checked = [&] { return size == 1; }});
    commands.Bind(Large, {.run = [] { throw Error("Too large"); }, .checked = [&] { return size == 2; }});
    EXPECT_EQ(Open(SizeMenu), "&Small|&Large");
    for (const CommandId id : {Small, Small, Large}) {
        commands.Trigger(id);
        EXPECT_EQ(Open(SizeMenu), "*&Small|&Large");
    }
    EXPECT_EQ(TakeMessages(), "Too large");
}

TEST_F(Commands, ShortcutsAskBeforeTheyFire)
{
    EXPECT_FALSE(commands.Trigger(Print));
    canPrint = true;
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_F9);
    canPrint = false;
    QTest::keyClick(&window, Qt::Key_F9);
    EXPECT_EQ(prints, 2);
}

TEST_F(Commands, ButtonsFollowWhenTheProgramFallsIdle)
{
    auto* print = qobject_cast<QToolButton*>(toolBar->widgetForAction(commands.Action(Print)));
    EXPECT_FALSE(print->isEnabled());
    EXPECT_EQ(print->toolTip(), "Print (Ctrl+P)");
    canPrint = true;
    QTimer::singleShot(0, &window, [] {});
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_TRUE(print->isEnabled());

    canPrint = false;
    print->click();
    EXPECT_EQ(prints, 0);

    const auto* size = qobject_cast<QToolButton*>(toolBar->widgetForAction(commands.Action(NextSize)));
    EXPECT_EQ(size->menu(), commands.Menu(SizeMenu));
}

TEST_F(Commands, RunTimeEntriesAreInsertedOnce)
{
    commands.OnFirstShow(ViewMenu, [this] {
        QAction* entry =
            commands.CreateAction("Publish", {.run = [] {}, .enabled = [this] { return canPrint; }});
        commands.Menu(ViewMenu)->insertAction(commands.Placeholder(PlugIns), entry);
    });
    EXPECT_EQ(Open(ViewMenu), "(&Print...)|&Size|(&Toolbar)|-|(Publish)|(&About Tessaly...)");
    canPrint = true;
    EXPECT_EQ(Open(ViewMenu), "&Print...|&Size|(&Toolbar)|-|Publish|(&About Tessaly...)");
}

TEST_F(Commands, AnEntryMayCallItsCommandByAnotherName)
{
    EXPECT_EQ(Open(PopupMenu), "(Prin&t)");
    canPrint = true;
    EXPECT_EQ(Open(PopupMenu), "Prin&t");
    EXPECT_EQ(Open(ViewMenu).section('|', 0, 0), "&Print...");
    commands.Menu(PopupMenu)->actions().front()->trigger();
    EXPECT_EQ(prints, 1);
}

TEST_F(Commands, UnboundOnesAreListed)
{
    BindHelpCommands(commands);
    EXPECT_EQ(commands.UnboundCommands(), QStringList({"common.About", "common.ShowToolBar", "viewer.Large",
                                                       "viewer.NextSize", "viewer.Small"}));
}

TEST_F(Commands, TheStatusBarShowsPrompts)
{
    const QStatusBar* bar = AddStatusBar(window, LockKeyPanes::Shown);
    EXPECT_EQ(bar->findChild<QLabel*>()->text(), "Ready");
    canPrint = true;
    QMenu* menu = commands.Menu(ViewMenu);
    menu->popup({});
    menu->setActiveAction(commands.Action(Print));
    EXPECT_EQ(bar->currentMessage(), "Print the picture");
    menu->close();
    EXPECT_EQ(bar->currentMessage(), "");
}

TEST(CommandDeclarations, MistakesFailTheBuild)
{
    for (const auto& [body, problem] :
         {std::pair{R"(<menu><item command="Missing"/></menu>)", "no such command"},
          {R"(<command name="A" text="a" shortcut="F2"/>)", "unknown attributes"},
          {R"(<menu name="A"/><toolbar name="A"/>)", "uses once"}}) {
        const QString file = WriteFile(HomePath("bad.xml"), QByteArray("<commands>") + body + "</commands>");
        QProcess generator;
        generator.start("/usr/bin/python3",
                        {"-B", SourcePath("scripts/generate_menu_ids.py"), "--headers", HomePath(), file});
        generator.waitForFinished(-1);
        EXPECT_NE(generator.exitCode(), 0);
        EXPECT_THAT(generator.readAllStandardError().toStdString(), testing::HasSubstr(problem));
    }
}

} // namespace
} // namespace tessaly
