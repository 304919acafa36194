#include "tests/plugins/websource_kit/web_source_kit.h"

#include "album/plugin_host/plugin_album.h"
#include "shared/plugin/run_plugin.h"
#include "tests/kit/dialogs.h"

#include <QAbstractButton>

namespace tessaly::websource_kit {

void Click(QWizard& wizard, QWizard::WizardButton button)
{
    wizard.button(button)->click();
}

void OnWizard(const std::function<void(QWizard&)>& answer)
{
    testkit::ExpectDialog([answer](QDialog& dialog) { answer(dynamic_cast<QWizard&>(dialog)); });
}

Answer<PIConfiguration> ConfigureSource(CAlbumDoc& doc, const QString& plugIn, const PITargetOffer& offer)
{
    CPlugInAlbum host(doc, nullptr);
    Answer<PIConfiguration> answer = E_UNEXPECTED;
    RunPlugIn<IPictureSourcePlugIn>(plugIn, [&](IPictureSourcePlugIn& source) {
        answer = source.Configure(host, nullptr, offer);
        return answer.result;
    });
    return answer;
}

QStringList NewRequestPaths(const testkit::WebServer& server, qsizetype& seen)
{
    QStringList paths;
    const std::vector<testkit::WebRequest> requests = server.Requests();
    for (auto request = requests.begin() + seen; request != requests.end(); ++request)
        paths.append(request->path);
    seen = std::ssize(requests);
    return paths;
}

} // namespace tessaly::websource_kit
