#include "shared/commands/common_commands.h"

#include "platform/desktop/lock_keys.h"
#include "resources/strings/general.h"
#include "shared/support/help.h"
#include "shared/support/mail.h"
#include "shared/support/resource_library.h"

#include <QMainWindow>
#include <QStatusBar>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

constexpr auto kLockKeyInterval = 250ms;
constexpr QMargins kStatusBarMargins{4, 0, 6, 0};

void AddLockKeyPane(QStatusBar& bar, desktop::LockKey key, StringId caption)
{
    auto* pane = new QLabel(LoadString(caption));
    pane->setEnabled(false);
    bar.addPermanentWidget(pane);

    // The keys can be pressed while another program has the keyboard, which no event tells.
    auto* timer = new QTimer(pane);
    timer->callOnTimeout(pane,
                         [pane, key] { pane->setEnabled(pane->isVisible() && desktop::IsLocked(key)); });
    timer->start(kLockKeyInterval);
}

} // namespace

void BindHelpCommands(CommandSet& commands)
{
    using namespace menus::common;
    for (const CommandId id : {HelpTopics, Help})
        commands.Bind(id, [] { ShowHelp(); });

    const auto bindPage = [&commands](CommandId id, MakerPage page) {
        commands.Bind(
            id, [page] { OpenWebPage(page); }, IsUrlHandlerAvailable);
    };
    bindPage(HomePage, MakerPage::Home);
    bindPage(ProductPage, MakerPage::Product);
    bindPage(QuestionsPage, MakerPage::Questions);
    bindPage(SupportPage, MakerPage::Support);

    commands.Bind(
        MailOrders, [] { SendMakerMail(MakerMailbox::Orders); }, IsMapiAvailable);
    commands.Bind(
        MailSupport, [] { SendMakerMail(MakerMailbox::Support); }, IsMapiAvailable);
}

Binding ToggleVisibility(QWidget& bar)
{
    return {.run = [&bar] { bar.setVisible(bar.isHidden()); }, .checked = [&bar] { return !bar.isHidden(); }};
}

QStatusBar* AddStatusBar(QMainWindow& window, LockKeyPanes lockKeys)
{
    QStatusBar* bar = window.statusBar();
    bar->setSizeGripEnabled(false);
    bar->setContentsMargins(kStatusBarMargins);
    bar->addWidget(new QLabel(LoadString(ids::Ready)), 1);
    if (lockKeys == LockKeyPanes::Shown) {
        AddLockKeyPane(*bar, desktop::LockKey::Caps, ids::CapsLockPane);
        AddLockKeyPane(*bar, desktop::LockKey::Num, ids::NumLockPane);
        AddLockKeyPane(*bar, desktop::LockKey::Scroll, ids::ScrollLockPane);
    }
    return bar;
}

} // namespace tessaly
