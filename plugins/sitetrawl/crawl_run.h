#pragma once

#include "plugins/inet/fetch_request.h"
#include "plugins/sitetrawl/site_trawl_parms.h"
#include "plugins/websource/known_urls.h"
#include "plugins/websource/store_picture.h"

#include <memory>

namespace tessaly {

class CDlgProgress;
class RobotsExclusion;
struct RobotsAnswer;

namespace inet {
class CKVInetSession;
}

/// One crawl: a depth-first walk from the start page that loads the pictures it meets into the album.
class CrawlRun {
public:
    CrawlRun(const CSiteTrawlParms& parms, IPlugInAlbum& album, RobotsExclusion& robots);
    ~CrawlRun();
    Q_DISABLE_COPY_MOVE(CrawlRun)

    /// S_OK, S_FALSE when stopped, or the failure. Messages are queued, the count of pictures always.
    Result Execute();

private:
    enum class Visit { Done, Skipped, Unreadable };

    /// Pages whose links are still to be followed, innermost last.
    struct PendingLinks {
        QStringList urls;
        qsizetype next = 0;
    };

    Result Run();
    void Walk();
    Visit VisitURL(const QString& url, bool isStart);
    bool ShouldFollow(const QString& url);
    bool IsAllowedByRobots(const QString& url);
    RobotsAnswer FetchRobots(const QString& robotsUrl, const QString& host);
    void FollowLinksOf(const inet::InetFetchRequest& page);
    void AskWhetherToGoOn();

    CSiteTrawlParms m_parms;
    IPlugInAlbum& m_album;
    RobotsExclusion& m_robots;
    QString m_programName;
    QDeadlineTimer m_deadline;
    std::unique_ptr<CDlgProgress> m_progress;
    std::unique_ptr<inet::CKVInetSession> m_session;
    WebPictureRun m_store;
    KnownUrls m_known;
    QString m_startHost;
    QString m_startDirectory;
    bool m_firstPageDone = false;
    std::vector<PendingLinks> m_pending;
};

} // namespace tessaly
