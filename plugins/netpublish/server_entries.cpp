#include "plugins/netpublish/server_entries.h"

#include "plugins/netpublish/strings.h"
#include "shared/support/resource_library.h"

namespace tessaly {

ServerEntries ProposeServerEntries(const CWebPublishSettings& settings)
{
    const auto orExample = [](const QString& value, StringId example) {
        return value.isEmpty() ? LoadString(example) : value;
    };
    // A known server without a user name is one that takes anonymous logins.
    const bool newServer = settings.ftpAddress.isEmpty() && settings.ftpUser.isEmpty();
    return {.ftpAddress = orExample(settings.ftpAddress, plugin_ids::ExampleFtpAddress),
            .ftpUser = newServer ? LoadString(plugin_ids::ExampleUserName) : settings.ftpUser,
            .httpAddress = orExample(settings.httpAddress, plugin_ids::ExampleHttpAddress)};
}

} // namespace tessaly
