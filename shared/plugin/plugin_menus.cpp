#include "shared/plugin/plugin_menus.h"

#include "resources/strings/plugin_host.h"
#include "shared/support/resource_library.h"

#include <algorithm>
#include <span>

namespace tessaly {
namespace {

constexpr std::size_t kMaxInlineEntries = 6;
constexpr std::size_t kMaxEntries = 100;

void InsertEntries(CommandSet& commands, const MenuPlace& where, StringId submenuTitle,
                   const PlugInList& list, const BindingOfEntry& bindingOf)
{
    QList<QAction*> actions;
    for (const CPlugInEntry& entry : std::span(list).first(std::min(list.size(), kMaxEntries)))
        actions << commands.CreateAction(entry.text, bindingOf(entry));

    QMenu* menu = commands.Menu(where.menu);
    if (where.submenuPlace && list.size() > kMaxInlineEntries) {
        auto* submenu = new QMenu(LoadString(submenuTitle), menu);
        submenu->addActions(actions);
        menu->insertMenu(commands.Placeholder(*where.submenuPlace), submenu);
    } else {
        menu->insertActions(commands.Placeholder(where.place), actions);
    }
}

Binding HelpBinding(const CPlugInEntry& entry)
{
    return {.run = [entry] { RunHelpEntry(entry); }};
}

} // namespace

void InsertPlugInMenuItems(CommandSet& commands, const MenuPlace& where, PlugInCategory category,
                           BindingOfEntry bindingOf)
{
    commands.OnFirstShow(where.menu, [&commands, where, category, bindingOf = std::move(bindingOf)] {
        InsertEntries(commands, where, ids::PlugInsSubmenu, ReadPlugInList(category), bindingOf);
    });
}

void InsertHelpMenuItems(CommandSet& commands, MenuId menu, PlaceholderId place, const QStringList& programs)
{
    commands.OnFirstShow(menu, [=, &commands] {
        InsertEntries(commands, {menu, place, place}, ids::OtherHelpTopicsSubmenu, ReadHelpList(programs),
                      HelpBinding);
    });
}

} // namespace tessaly
