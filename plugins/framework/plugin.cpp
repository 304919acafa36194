#include "plugins/framework/plugin.h"

#include "platform/modules/error_info.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

template <std::invocable Work>
std::invoke_result_t<Work> ShowingMessages(Work work)
{
    std::invoke_result_t<Work> answer = E_UNEXPECTED;
    try {
        answer = work();
    } catch (const std::exception& exception) {
        answer = ReportException(exception);
    }
    ShowPendingMessage();
    modules::ClearErrorInfo(); // the user has been told everything
    return answer;
}

} // namespace

Answer<QString> CPlugIn::GetName()
{
    return LoadString(m_name);
}

Result CPlugIn::Run(IPlugInAlbum& album)
{
    return ShowingMessages([&] { return OnRun(album); });
}

Answer<PIConfiguration> CSourcePlugIn::Configure(IPlugInAlbum& album, QWidget* owner,
                                                 const PITargetOffer& offer)
{
    if (album.IsReadOnly() == S_OK)
        return E_ALBUM_READONLY;
    return ShowingMessages([&] { return OnConfigure(album, owner, offer); });
}

Result CSourcePlugIn::Execute(IPlugInAlbum& album, const QVariantMap& parameters)
{
    if (album.IsReadOnly() == S_OK)
        return E_ALBUM_READONLY;
    return ShowingMessages([&] { return OnExecute(album, parameters); });
}

} // namespace tessaly
