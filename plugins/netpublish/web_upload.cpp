#include "plugins/netpublish/web_upload.h"

#include "plugins/inet/inet_exception.h"
#include "plugins/inet/session.h"
#include "plugins/netpublish/strings.h"
#include "shared/support/file_names.h"
#include "shared/support/messages.h"
#include "shared/support/resource_library.h"

#include <QDir>

namespace tessaly {
namespace {

using inet::CKVFtpConnect;
using inet::TransferType;

/// The connection and the change of folder.
constexpr int kExtraSteps = 2;

/// False after Stop.
bool SendFiles(CKVFtpConnect& ftp, const WebSite& site, const QStringList& names, TransferType type,
               CDlgProgress& progress)
{
    for (const QString& name : names) {
        if (!ftp.PutFile(site.outputFolder + name, name, type) || progress.IsCancelled())
            return false;
        progress.StepIt();
    }
    return true;
}

/// False after Stop; throws CKVInetException.
bool Send(const QUrl& address, const WebSite& site, CDlgProgress& progress)
{
    const CWebPublishSettings& settings = site.settings;
    inet::CKVInetSession session(LoadString(plugin_ids::Generator));
    const auto ftp = session.ConnectFtp(address, settings.ftpUser, settings.ftpPassword, &progress);
    if (!ftp || progress.IsCancelled())
        return false;
    const QString folder = address.path().isEmpty() ? "/" : address.path();
    if (!ftp->SetCurrentDirectory(folder) || progress.IsCancelled())
        return false;
    progress.SetStatusId(plugin_ids::SendingFiles);
    return SendFiles(*ftp, site, site.pageNames, TransferType::Ascii, progress) &&
           SendFiles(*ftp, site, site.imageNames, TransferType::Binary, progress);
}

void DeleteLocalFiles(const WebSite& site)
{
    QDir folder(site.outputFolder);
    for (const QStringList* names : {&site.pageNames, &site.imageNames})
        for (const QString& name : *names)
            folder.remove(name);
    // Only when nothing else is left in it.
    QDir().rmdir(site.outputFolder);
}

void ReportUploadFailed(const WebSite& site)
{
    ReportMessageString(plugin_ids::UploadFailed, ShownPath(QDir::toNativeSeparators(site.outputFolder)));
}

} // namespace

Result UploadWebFiles(const WebSite& site, CDlgProgress& progress, LocalFiles local)
{
    if (!site.settings.publishFtp)
        return S_FALSE;
    const QUrl address(site.settings.ftpAddress, QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty()) {
        ReportUploadFailed(site);
        ReportMessageText(inet::CKVInetException::Message(inet::InetError::InvalidUrl));
        return E_INVALIDARG;
    }

    progress.SetStatusId(plugin_ids::Connecting);
    progress.SetPos(0);
    progress.SetRange(0, static_cast<int>(site.pageNames.size() + site.imageNames.size()) + kExtraSteps);
    progress.SetStep(1);
    try {
        if (!Send(address, site, progress)) {
            ReportUploadFailed(site);
            return E_ABORT;
        }
    } catch (const std::exception& exception) {
        ReportUploadFailed(site);
        return ReportException(exception);
    }
    progress.StepIt();
    if (local == LocalFiles::Delete)
        DeleteLocalFiles(site);
    progress.StepIt();
    return S_OK;
}

} // namespace tessaly
