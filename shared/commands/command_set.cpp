#include "shared/commands/command_set.h"

#include "platform/base/nested_dispatch.h"
#include "shared/support/art.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"

#include <QAbstractEventDispatcher>
#include <QActionGroup>
#include <QApplication>
#include <QToolButton>

namespace tessaly {
namespace {

constexpr QSize kToolIconSize{22, 22};

void ReportingExceptions(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& exception) {
        ReportException(exception);
    }
}

void Describe(QAction& action, const Declaration& declaration)
{
    action.setText(FormatText(declaration["text"], {QApplication::applicationName()}));
    action.setStatusTip(declaration["prompt"]);
    if (!declaration["icon"].isEmpty())
        action.setIcon(Icon(declaration["icon"]));
}

void DescribeCommand(QAction& action, const Declaration& declaration)
{
    Describe(action, declaration);
    action.setCheckable(declaration["checkable"] == "true" || !declaration["group"].isEmpty());
    action.setToolTip(declaration["tooltip"]);
    if (!declaration["shortcuts"].isEmpty()) {
        action.setShortcuts(QKeySequence::listFromString(declaration["shortcuts"]));
        action.setToolTip(action.toolTip() + " (" + action.shortcut().toString(QKeySequence::NativeText) +
                          ')');
    }
}

QToolButton* ButtonOf(QWidget& container, QAction* action)
{
    const auto* toolBar = qobject_cast<QToolBar*>(&container);
    return toolBar ? qobject_cast<QToolButton*>(toolBar->widgetForAction(action)) : nullptr;
}

void AddSubmenu(QWidget& container, QMenu* menu)
{
    container.addAction(menu->menuAction());
    if (QToolButton* button = ButtonOf(container, menu->menuAction()))
        button->setPopupMode(QToolButton::InstantPopup);
}

void AddSeparator(QWidget& container)
{
    auto* separator = new QAction(&container);
    separator->setSeparator(true);
    container.addAction(separator);
}

bool HasButton(const QAction& action)
{
    return std::ranges::any_of(action.associatedObjects(),
                               [](QObject* object) { return qobject_cast<QToolButton*>(object); });
}

} // namespace

CommandSet::CommandSet(QWidget& window) : m_window(window)
{
    qApp->installEventFilter(this);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &CommandSet::RefreshButtons);
}

CommandSet::~CommandSet()
{
    // The actions, which are children, go after the members that their handlers use.
    for (const auto& [action, binding] : m_bindings)
        action->disconnect(this);
}

void CommandSet::Bind(CommandId id, Binding binding)
{
    QAction* action = NamedAction(id.name);
    action->setEnabled(true);
    m_bindings[action] = std::move(binding);
    m_window.addAction(action);
}

void CommandSet::Bind(CommandId id, std::function<void()> run, std::function<bool()> enabled)
{
    Bind(id, Binding{.run = std::move(run), .enabled = std::move(enabled)});
}

bool CommandSet::Trigger(CommandId id)
{
    QAction* action = Action(id);
    const bool enabled = action->isEnabled();
    if (enabled)
        action->trigger();
    return enabled;
}

QAction* CommandSet::Action(CommandId id)
{
    QAction* action = NamedAction(id.name);
    Refresh(action);
    return action;
}

QMenuBar* CommandSet::CreateMenuBar(MenuBarId id)
{
    auto* bar = new QMenuBar(&m_window);
    AddEntries(*bar, m_declarations.Find(id.name));
    return bar;
}

QToolBar* CommandSet::CreateToolBar(ToolBarId id)
{
    const Declaration& declaration = m_declarations.Find(id.name);
    auto* bar = new QToolBar(declaration["text"], &m_window);
    bar->setObjectName(id.name);
    bar->setMovable(false);
    bar->setIconSize(kToolIconSize);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    AddEntries(*bar, declaration);
    return bar;
}

QMenu* CommandSet::Menu(MenuId id)
{
    return MenuOf(m_declarations.Find(id.name));
}

void CommandSet::OnFirstShow(MenuId id, std::function<void()> fill)
{
    const auto fillAndRefresh = [this, fill = std::move(fill)] {
        ReportingExceptions(fill);
        RefreshAll();
    };
    connect(Menu(id), &QMenu::aboutToShow, this, fillAndRefresh, Qt::SingleShotConnection);
}

QAction* CommandSet::Placeholder(PlaceholderId id)
{
    return NamedAction(id.name);
}

QAction* CommandSet::CreateAction(const QString& text, Binding binding, const QString& prompt)
{
    auto* action = new QAction(text, this);
    action->setStatusTip(prompt);
    action->setCheckable(binding.checked != nullptr);
    Adopt(action);
    m_bindings[action] = std::move(binding);
    return action;
}

QStringList CommandSet::UnboundCommands() const
{
    QStringList names;
    for (const auto& [action, binding] : m_bindings) {
        if (!binding.run)
            names += action->objectName();
    }
    names.sort();
    return names;
}

bool CommandSet::event(QEvent* event)
{
    // The prompts of a context menu go to the parent of its actions.
    if (event->type() == QEvent::StatusTip)
        return QCoreApplication::sendEvent(&m_window, event);
    return QObject::event(event);
}

bool CommandSet::eventFilter(QObject* object, QEvent* event)
{
    // This event comes before a key is matched against the enabled shortcuts.
    if (event->type() == QEvent::ShortcutOverride && object->isWidgetType() &&
        static_cast<QWidget*>(object)->window() == m_window.window())
        RefreshAll();
    return false;
}

QAction* CommandSet::NamedAction(const QString& name)
{
    if (QAction* known = m_named.value(name))
        return known;

    const Declaration& declaration = m_declarations.Find(name);
    auto* action = m_named[name] = new QAction(this);
    action->setObjectName(name);
    if (declaration.tag == "placeholder") {
        action->setVisible(false);
        return action;
    }

    DescribeCommand(*action, declaration);
    if (const QString groupName = declaration["group"]; !groupName.isEmpty()) {
        QActionGroup*& group = m_groups[groupName];
        if (!group) {
            group = new QActionGroup(this);
            group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
        }
        group->addAction(action);
    }
    action->setEnabled(false);
    Adopt(action);
    return action;
}

QMenu* CommandSet::MenuOf(const Declaration& declaration)
{
    if (QMenu* known = m_menus.value(&declaration))
        return known;

    auto* menu = m_menus[&declaration] = new QMenu(&m_window);
    menu->setObjectName(declaration["name"]);
    Describe(*menu->menuAction(), declaration);
    connect(menu, &QMenu::aboutToShow, this, &CommandSet::RefreshAll);
    AddEntries(*menu, declaration);
    return menu;
}

void CommandSet::AddEntries(QWidget& container, const Declaration& declaration)
{
    for (const Declaration& entry : declaration.children) {
        if (entry.tag == "item")
            AddItem(container, entry);
        else if (entry.tag == "menu")
            AddSubmenu(container, MenuOf(entry));
        else if (entry.tag == "submenu")
            AddSubmenu(container, MenuOf(m_declarations.Find(entry["menu"])));
        else if (entry.tag == "placeholder")
            container.addAction(NamedAction(entry["name"]));
        else
            AddSeparator(container);
    }
}

void CommandSet::AddItem(QWidget& container, const Declaration& item)
{
    QAction* action = NamedAction(item["command"]);
    if (!item["text"].isEmpty())
        action = Alias(action, item["text"]);
    container.addAction(action);
    if (QToolButton* button = ButtonOf(container, action); button && !item["menu"].isEmpty()) {
        button->setMenu(MenuOf(m_declarations.Find(item["menu"])));
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

QAction* CommandSet::Alias(QAction* command, const QString& text)
{
    auto* alias = new QAction(command->icon(), text, this);
    alias->setStatusTip(command->statusTip());
    alias->setShortcuts(command->shortcuts());
    const auto follow = [alias, command] {
        alias->setEnabled(command->isEnabled());
        alias->setVisible(command->isVisible());
        alias->setCheckable(command->isCheckable());
        alias->setChecked(command->isChecked());
    };
    follow();
    connect(command, &QAction::changed, alias, follow);
    connect(alias, &QAction::triggered, command, &QAction::trigger);
    return alias;
}

void CommandSet::Adopt(QAction* action)
{
    m_bindings.try_emplace(action);
    connect(action, &QAction::triggered, this, [this, action] { Run(action); });
    connect(action, &QObject::destroyed, this, [this, action] { m_bindings.erase(action); });
}

void CommandSet::Run(QAction* action)
{
    // A copy, because the handler may bind anew or close the window.
    const Binding binding = m_bindings.at(action);
    const QPointer<QAction> alive(action);
    ReportingExceptions([&binding] {
        if (binding.run && (!binding.enabled || binding.enabled()))
            binding.run();
    });
    if (alive)
        Refresh(action);
}

void CommandSet::Refresh(QAction* action)
{
    const Binding& binding = m_bindings.at(action);
    try {
        action->setEnabled(binding.run && (!binding.enabled || binding.enabled()));
        if (binding.checked)
            action->setChecked(binding.checked());
        if (binding.text)
            action->setText(binding.text());
    } catch (const std::exception&) {
        // A message would come back each time the program falls idle.
        action->setEnabled(false);
    }
}

void CommandSet::RefreshAll()
{
    for (const auto& [action, binding] : m_bindings)
        Refresh(action);
}

void CommandSet::RefreshButtons()
{
    // In the middle of a command, what the bindings look at may be half changed.
    if (!m_window.isVisible() || NestedDispatch::IsActive() || QApplication::activeModalWidget())
        return;
    for (const auto& [action, binding] : m_bindings) {
        if (HasButton(*action))
            Refresh(action);
    }
}

} // namespace tessaly
