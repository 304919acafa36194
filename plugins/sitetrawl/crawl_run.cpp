#include "plugins/sitetrawl/crawl_run.h"

#include "plugins/framework/host_calls.h"
#include "plugins/inet/inet_exception.h"
#include "plugins/inet/search_interrupted.h"
#include "plugins/inet/session.h"
#include "plugins/inet/strings.h"
#include "plugins/sitetrawl/html_scanner.h"
#include "plugins/sitetrawl/robots_exclusion.h"
#include "plugins/sitetrawl/strings.h"
#include "plugins/sitetrawl/url_resolution.h"
#include "plugins/websource/strings.h"
#include "shared/support/messages.h"
#include "shared/support/progress_dialog.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

using inet::CKVInetException;
using inet::ContentClass;
using inet::ContentSubtype;
using inet::InetError;

constexpr std::uint32_t kFirstRedirectStatus = 300;
constexpr std::uint32_t kLastRedirectStatus = 399;

bool IsStopping(const CKVInetException& exception)
{
    return exception.Code() == InetError::Cancelled || exception.Code() == InetError::TimeLimit;
}

/// An address as the user sees it: a password in it is never shown.
QString Shown(const QString& url)
{
    return inet::WithoutPassword(url);
}

} // namespace

CrawlRun::CrawlRun(const CSiteTrawlParms& parms, IPlugInAlbum& album, RobotsExclusion& robots)
    : m_parms(parms), m_album(album), m_robots(robots), m_programName(LoadString(plugin_ids::ProgramName)),
      m_deadline(parms.limits.Deadline()), m_store{.album = album,
                                                   .flavour = StoreFlavour::Crawler,
                                                   .storeFileRefs = parms.storeFileRefs,
                                                   .storeThumbnails = parms.storeThumbnails,
                                                   .maxImages = parms.limits.maxImages}
{
}

CrawlRun::~CrawlRun() = default;

Result CrawlRun::Execute()
{
    m_progress = std::make_unique<CDlgProgress>(websource_ids::Searching, plugin_ids::SearchingTheWeb,
                                                Animation::Search, StopButton::StopOrSkip);
    m_progress->Create(m_album.GetParentWindow());

    Result result = S_OK;
    try {
        result = Run();
    } catch (const CKVInetException& exception) {
        if (exception.Code() == InetError::TimeLimit)
            ReportMessage(websource_ids::TimeLimitExpired, Severity::Information);
        result = IsStopping(exception) ? S_FALSE : ReportException(exception);
    } catch (const std::exception& exception) {
        if (const Result reported = ReportException(exception); reported != E_UNEXPECTED)
            result = reported;
    }

    m_session.reset();
    m_progress->DestroyWindow();
    m_progress.reset();
    ReportMessageNumber(websource_ids::PicturesAdded, m_store.added, Severity::Information);
    return result;
}

Result CrawlRun::Run()
{
    if (m_parms.storeFileRefs) {
        const auto folder = Reported(m_album, m_album.GetStorageFolder());
        if (!folder)
            return folder.result;
        m_store.storageFolder = folder.value;
    }
    if (const Result loaded = m_known.Load(m_album, m_parms.checkUpdates); Failed(loaded))
        return loaded;
    m_session = std::make_unique<inet::CKVInetSession>(m_programName);

    const auto typed = CompleteStartURL(m_parms.url);
    if (!typed)
        throw CKVInetException(InetError::InvalidUrl);
    // Written as the links that lead back to it will be, so that it is known when they do.
    const QString start = QUrl(*typed).toString(QUrl::FullyEncoded);
    m_parms.searchOnHost = m_parms.searchOnHost || m_parms.searchInDir;
    if (m_parms.searchOnHost)
        m_startHost = QUrl(start).host();
    if (m_parms.searchInDir)
        m_startDirectory = StartDirectory(start);

    if (!IsAllowedByRobots(start)) {
        ReportMessage(plugin_ids::HostForbids, Severity::Warning);
        return E_FAIL;
    }
    if (VisitURL(start, true) == Visit::Unreadable)
        return E_FAIL;
    Walk();
    return S_OK;
}

/// Follows the links of each page as they come, every picture of a page before its other links, and each
/// followed page with everything below it before the next link of its parent. The pages waiting are kept
/// on a list rather than the call stack, which a deep site would exhaust.
void CrawlRun::Walk()
{
    while (!m_pending.empty()) {
        PendingLinks& page = m_pending.back();
        if (page.next >= page.urls.size()) {
            m_pending.pop_back();
            continue;
        }
        const QString url = page.urls[page.next++];
        // Whether to go there is decided only now: what was visited meanwhile counts.
        if (ShouldFollow(url))
            VisitURL(url, false);
    }
}

CrawlRun::Visit CrawlRun::VisitURL(const QString& url, bool isStart)
{
    if (m_deadline.hasExpired())
        throw CKVInetException(InetError::TimeLimit);

    const std::optional<QDateTime> knownDate = m_known.DateOf(url);
    m_known.MarkVisited(url);
    const bool acceptPages = m_parms.followLinks || !m_firstPageDone;
    m_firstPageDone = true;

    m_progress->SetStatus(FormatString(plugin_ids::Loading, {Shown(url)}));
    m_progress->SetPos(0);

    inet::InetFetchRequest request{.url = url,
                                   .accept = {{ContentClass::Image, ContentSubtype::Other}},
                                   .ifModifiedSince = knownDate,
                                   .deadline = m_deadline,
                                   .maxSize = m_parms.limits.maxImagesSize,
                                   .minSize = m_parms.limits.minImagesSize,
                                   .progress = m_progress.get(),
                                   .itemMode = true,
                                   .promptTextId = inet_ids::InterruptedLoading,
                                   .promptInsert = Shown(url)};
    if (acceptPages)
        request.accept.push_back({ContentClass::Text, ContentSubtype::Html});

    try {
        if (!m_session->FetchToMemory(request))
            return Visit::Skipped;
    } catch (const CKVInetException& exception) {
        if (IsStopping(exception))
            throw;
        // Not modified, among others: nothing new there.
        if (exception.Code() == InetError::HttpStatus && exception.Extra() >= kFirstRedirectStatus &&
            exception.Extra() <= kLastRedirectStatus)
            return Visit::Done;
        if (isStart)
            ReportMessageString(plugin_ids::FailedToReadUrl, Shown(url));
        return Visit::Unreadable;
    }
    AskWhetherToGoOn();

    if (request.found.kind == ContentClass::Image)
        StorePicture(m_store, url, std::move(request.data));
    else if (acceptPages && request.found == inet::ContentType{ContentClass::Text, ContentSubtype::Html})
        FollowLinksOf(request);
    return Visit::Done;
}

void CrawlRun::FollowLinksOf(const inet::InetFetchRequest& page)
{
    const ScannedPage scanned = ScanHTMLTags(page.data);
    const QUrl base = PageBase(page.url, page.finalUrl, scanned.base);
    PendingLinks links;
    for (const QStringList* list : {&scanned.pictures, &scanned.links})
        for (const QString& link : *list)
            links.urls.append(ResolveURL(link, base));
    if (!links.urls.isEmpty())
        m_pending.push_back(std::move(links));
}

/// Stop/Skip was pressed while nothing waited: only Stop and Continue make sense now.
void CrawlRun::AskWhetherToGoOn()
{
    if (!m_progress->IsCancelled())
        return;
    m_progress->ResetCancel();
    if (inet::AskSearchInterrupted(m_progress.get(), false, StringId::None, {}, StringId::None) ==
        inet::InterruptAnswer::Stop)
        throw CKVInetException(InetError::Cancelled);
}

bool CrawlRun::ShouldFollow(const QString& url)
{
    if (url.isEmpty())
        return false;
    // A picture of the album is looked at again only to see whether it changed, and only once.
    if (m_known.Contains(url) && !(m_parms.checkUpdates && m_known.DateOf(url)))
        return false;
    if (m_parms.searchOnHost || m_parms.searchInDir) {
        const auto split = SplitHostAndDirectory(url);
        if (!split || split->host.compare(m_startHost, Qt::CaseInsensitive) != 0)
            return false;
        if (m_parms.searchInDir && !split->directory.startsWith(m_startDirectory, Qt::CaseInsensitive))
            return false;
    }
    return IsAllowedByRobots(url);
}

bool CrawlRun::IsAllowedByRobots(const QString& url)
{
    return m_robots.IsAllowed(
        url, [this](const QString& robotsUrl, const QString& host) { return FetchRobots(robotsUrl, host); });
}

RobotsAnswer CrawlRun::FetchRobots(const QString& robotsUrl, const QString& host)
{
    m_progress->SetStatus(FormatString(plugin_ids::ContactingHost, {host}));
    m_progress->SetPos(0);
    inet::InetFetchRequest request{.url = robotsUrl,
                                   .accept = {{ContentClass::Text, ContentSubtype::Other}},
                                   .deadline = m_deadline,
                                   .progress = m_progress.get(),
                                   .itemMode = true,
                                   .promptTextId = inet_ids::InterruptedContacting,
                                   .promptInsert = host,
                                   .skipTextId = inet_ids::SkipWebSite};
    try {
        if (!m_session->FetchToMemory(request))
            return {.outcome = RobotsAnswer::Outcome::Skipped};
        return {.outcome = RobotsAnswer::Outcome::Content, .content = std::move(request.data)};
    } catch (const CKVInetException& exception) {
        if (IsStopping(exception))
            throw;
        return {.outcome = RobotsAnswer::Outcome::Failed};
    }
}

} // namespace tessaly
