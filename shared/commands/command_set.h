#pragma once

#include "resources/menu_ids.h"
#include "shared/commands/declarations.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <functional>
#include <unordered_map>

class QActionGroup;

namespace tessaly {

/// What a command does, and how it looks just now. The three questions are optional. They are asked before a
/// menu opens, before a key is handled and, for toolbar buttons, whenever the program falls idle: so they
/// must be cheap, and nobody has to announce a change.
struct Binding {
    std::function<void()> run;
    std::function<bool()> enabled;
    std::function<bool()> checked;
    std::function<QString()> text;
};

/// The commands of one window, with the menus and toolbars that resources/menus declares for them (see the
/// README there). A command without a binding is disabled. An exception that leaves a handler is reported.
/// Destroy the set before whatever its bindings use: make it the window's last member.
class CommandSet : public QObject {
public:
    explicit CommandSet(QWidget& window);
    ~CommandSet() override;

    /// Replaces an earlier binding. The command's shortcuts now work throughout the window.
    void Bind(CommandId id, Binding binding);
    void Bind(CommandId id, std::function<void()> run, std::function<bool()> enabled = {});

    /// Runs a command as a click would; false when it is disabled.
    bool Trigger(CommandId id);

    /// With its state brought up to date.
    QAction* Action(CommandId id);

    /// Each call makes a new bar, a child of the window, for the caller to place.
    QMenuBar* CreateMenuBar(MenuBarId id);
    QToolBar* CreateToolBar(ToolBarId id);

    /// A named menu exists once, wherever it appears. Show a context menu with `Menu(id)->popup(point)`.
    QMenu* Menu(MenuId id);

    /// For entries that are known only at run time: `fill` runs just before the menu first opens, and calls
    /// `Menu(id)->insertAction(Placeholder(place), CreateAction(...))` or the like.
    void OnFirstShow(MenuId id, std::function<void()> fill);
    QAction* Placeholder(PlaceholderId id);
    QAction* CreateAction(const QString& text, Binding binding, const QString& prompt = {});

    /// The commands in the menus and toolbars made so far that nothing handles. Tests expect none.
    QStringList UnboundCommands() const;

private:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

    QAction* NamedAction(const QString& name);
    QMenu* MenuOf(const Declaration& declaration);
    void AddEntries(QWidget& container, const Declaration& declaration);
    void AddItem(QWidget& container, const Declaration& item);
    /// An entry that calls its command by another name, and follows the command's state.
    QAction* Alias(QAction* command, const QString& text);
    void Adopt(QAction* action);

    void Run(QAction* action);
    void Refresh(QAction* action);
    void RefreshAll();
    void RefreshButtons();

    QWidget& m_window;
    Declarations m_declarations;
    QHash<QString, QAction*> m_named; ///< commands and placeholders
    QHash<QString, QActionGroup*> m_groups;
    QHash<const Declaration*, QMenu*> m_menus;
    std::unordered_map<QAction*, Binding> m_bindings;
};

} // namespace tessaly
