#include "plugins/netseek/net_search.h"

#include "plugins/framework/host_calls.h"
#include "plugins/inet/inet_exception.h"
#include "plugins/inet/session.h"
#include "plugins/inet/strings.h"
#include "plugins/netseek/search_service.h"
#include "plugins/netseek/strings.h"
#include "plugins/websource/known_urls.h"
#include "plugins/websource/store_picture.h"
#include "plugins/websource/strings.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/resource_library.h"

#include <chrono>

namespace tessaly {
namespace {

using inet::CKVInetException;
using inet::ContentClass;
using inet::ContentSubtype;
using inet::InetError;
using inet::InetFetchRequest;

/// One run of the search, on the caller's thread.
class CNetSearch {
public:
    CNetSearch(const CNetSeekParms& parms, IPlugInAlbum& album, const QString& storageFolder)
        : m_parms(parms), m_run{.album = album,
                                .flavour = StoreFlavour::Search,
                                .storeFileRefs = parms.storeFileRefs,
                                .storeThumbnails = parms.storeThumbnails,
                                .storageFolder = storageFolder,
                                .maxImages = parms.limits.maxImages},
          m_progress(websource_ids::Searching, plugin_ids::SearchingTheWeb, Animation::Search,
                     StopButton::StopOrSkip),
          m_session(LoadString(plugin_ids::ProgramName))
    {
        m_deadline = parms.limits.Deadline();
        m_progress.Create(album.GetParentWindow());
    }

    int Added() const { return m_run.added; }

    Result Run()
    {
        Result result = m_known.Load(m_run.album, m_parms.checkUpdates);
        if (Failed(result))
            return result;
        for (int first = 0;; first += kResultsPerPage) {
            QStringList links;
            if (result = FetchResults(first, links); Failed(result) || links.isEmpty())
                return result;
            for (const QString& link : links)
                FetchPicture(link);
        }
    }

private:
    void CheckDeadline() const
    {
        if (m_deadline.hasExpired())
            throw CKVInetException(InetError::TimeLimit);
    }

    Result FetchResults(int first, QStringList& links)
    {
        CheckDeadline();
        m_progress.SetStatusId(plugin_ids::SearchingTheWeb);
        m_progress.SetPos(0);
        const std::optional<QString> url =
            BuildQueryURL(m_parms.keywords, m_parms.findAll, first, kResultsPerPage);
        if (!url)
            return QueryFailed();

        InetFetchRequest request{.url = *url,
                                 .accept = {{ContentClass::Text, ContentSubtype::Html}},
                                 .deadline = m_deadline,
                                 .checkStatus = false,
                                 .progress = &m_progress};
        if (!m_session.FetchToMemory(request))
            return S_OK;
        // Also without an explanation: an empty reply is no empty result.
        if (request.status > kLastGoodStatus) {
            ReportServerError(request);
            return E_FAIL;
        }
        return ParseResultPage(request.data, links) ? S_OK : QueryFailed();
    }

    static Result QueryFailed()
    {
        ReportMessage(plugin_ids::QueryFailed);
        return E_FAIL;
    }

    void FetchPicture(const QString& url)
    {
        CheckDeadline();
        m_progress.SetStatus(FormatString(plugin_ids::Loading, {inet::WithoutPassword(url)}));
        m_progress.SetPos(0);
        std::optional<QDateTime> ifModifiedSince;
        if (m_known.Contains(url)) {
            ifModifiedSince = m_known.DateOf(url);
            if (!m_parms.checkUpdates || !ifModifiedSince)
                return;
        }

        InetFetchRequest request{.url = url,
                                 .accept = {{ContentClass::Image, ContentSubtype::Other}},
                                 .ifModifiedSince = ifModifiedSince,
                                 .deadline = m_deadline,
                                 .maxSize = m_parms.limits.maxImagesSize,
                                 .minSize = m_parms.limits.minImagesSize,
                                 .progress = &m_progress,
                                 .itemMode = true,
                                 .promptTextId = inet_ids::InterruptedLoading,
                                 .promptInsert = inet::WithoutPassword(url),
                                 .skipTextId = plugin_ids::SkipPicture};
        try {
            if (!m_session.FetchToMemory(request))
                return;
        } catch (const CKVInetException& failure) {
            if (failure.Code() == InetError::Cancelled || failure.Code() == InetError::TimeLimit)
                throw;
            return; // an unreadable result is passed over
        }
        if (!request.data.isEmpty())
            StorePicture(m_run, url, std::move(request.data));
    }

    static constexpr int kLastGoodStatus = 299;

    const CNetSeekParms& m_parms;
    WebPictureRun m_run;
    KnownUrls m_known;
    QDeadlineTimer m_deadline;
    CDlgProgress m_progress;
    inet::CKVInetSession m_session;
};

Result RunSearch(const CNetSeekParms& parms, IPlugInAlbum& album, int& added)
{
    QString storageFolder;
    if (parms.storeFileRefs) {
        const auto folder = Reported(album, album.GetStorageFolder());
        if (!folder)
            return folder.result;
        storageFolder = folder.value;
    }
    CNetSearch search(parms, album, storageFolder);
    try {
        const Result result = search.Run();
        added = search.Added();
        return result;
    } catch (const CKVInetException& stopped) {
        added = search.Added();
        if (stopped.Code() == InetError::TimeLimit)
            ReportMessage(websource_ids::TimeLimitExpired, Severity::Information);
        else if (stopped.Code() != InetError::Cancelled)
            return ReportException(stopped);
        return S_FALSE;
    } catch (const std::exception& failure) {
        added = search.Added();
        return ReportException(failure);
    }
}

} // namespace

Result Search(const CNetSeekParms& parms, IPlugInAlbum& album)
{
    int added = 0;
    const Result result = RunSearch(parms, album, added);
    ReportMessageNumber(websource_ids::PicturesAdded, added, Severity::Information);
    return result;
}

} // namespace tessaly
