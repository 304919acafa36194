#include "shared/scanner_menu/scanner_menu.h"

#include "platform/base/errors.h"
#include "platform/scanner/scanner.h"
#include "resources/strings/devices.h"
#include "shared/support/latest_job.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

constexpr qsizetype kMaxSources = 100;

QStringList FindSources(const std::stop_token&)
{
    try {
        return scanner::ListSources().mid(0, kMaxSources);
    } catch (const Error&) {
        return {};
    }
}

/// The disabled entry. The search ends unheard with it.
class SearchNotice : public QAction {
public:
    explicit SearchNotice(CommandSet& commands) : QAction(LoadString(ids::ListingDevices), &commands)
    {
        setEnabled(false);
    }

    LatestJob search;
};

} // namespace

void FillScannerMenu(CommandSet& commands, MenuId menu,
                     const std::function<void(const QString& source)>& load,
                     const std::function<bool()>& enabled)
{
    auto* notice = new SearchNotice(commands);
    commands.Menu(menu)->addAction(notice);
    const auto show = [=, &commands](const QStringList& sources) {
        for (const QString& source : sources) {
            QAction* action =
                commands.CreateAction(QString(source).replace('&', "&&"), {[=] { load(source); }, enabled},
                                      LoadString(ids::ScannerPrompt));
            action->setEnabled(enabled()); // the menu may be open already
            commands.Menu(menu)->addAction(action);
        }
        notice->setText(LoadString(ids::NoDevicesFound));
        notice->setVisible(sources.isEmpty());
    };
    commands.OnFirstShow(menu, [=] { notice->search.Start(&FindSources, show); });
}

} // namespace tessaly
