#pragma once

#include <curl/curl.h>

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QSocketNotifier;

namespace tessaly {
class CDlgProgress;
}

namespace tessaly::inet {

class CurlMulti;

/// An easy handle, and how its last run ended. One handle may run many times; between runs its connection
/// waits in the multi handle's cache, which is how an FTP session keeps its control connection.
class CurlTransfer {
public:
    explicit CurlTransfer(std::shared_ptr<CurlMulti> multi);
    ~CurlTransfer();
    Q_DISABLE_COPY_MOVE(CurlTransfer)

    CURL* Handle() const { return m_easy; }
    CurlMulti& Multi() const { return *m_multi; }
    CURLcode Code() const { return m_code; }

    /// Starts a run with the options set on the handle.
    void Start();
    /// Ends a run that is still going.
    void Abandon();

private:
    friend class CurlMulti;
    std::shared_ptr<CurlMulti> m_multi;
    CURL* m_easy;
    bool m_running = false;
    CURLcode m_code = CURLE_OK;
};

enum class WaitEnd { Done, Interrupted };

/// libcurl's multi interface on the event loop of the main thread: notifiers watch its sockets and a timer
/// keeps its time-outs, so that a wait dispatches events like any other loop and Stop can be pressed.
class CurlMulti : public QObject {
public:
    CurlMulti();
    ~CurlMulti() override;
    Q_DISABLE_COPY_MOVE(CurlMulti)

    /// Dispatches events until the run ends (Done), or Stop/Skip is pressed on `progress` (Interrupted: the
    /// run goes on). Throws CKVInetException with TimeLimit once the deadline has passed. `afterEvents` runs
    /// after each batch of events.
    WaitEnd Wait(const CurlTransfer& transfer, CDlgProgress* progress, const QDeadlineTimer& deadline,
                 const std::function<void()>& afterEvents = {});

private:
    friend class CurlTransfer;
    struct Watch {
        std::unique_ptr<QSocketNotifier> read;
        std::unique_ptr<QSocketNotifier> write;
    };

    void Add(CurlTransfer& transfer);
    void Remove(CurlTransfer& transfer);

    static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int OnTimer(CURLM* multi, long milliseconds, void* self);
    void WatchSocket(curl_socket_t socket, int what);
    void Enable(std::unique_ptr<QSocketNotifier>& notifier, curl_socket_t socket, bool readable, bool wanted);
    void Retire(std::unique_ptr<QSocketNotifier>& notifier);
    void Act(curl_socket_t socket, int events);
    void CollectFinished();

    CURLM* m_multi;
    QTimer m_timer;
    std::unordered_map<curl_socket_t, Watch> m_watches;
    /// Notifiers that curl gave up while one of them was being dispatched; deleted by the next wait.
    std::vector<std::unique_ptr<QSocketNotifier>> m_retired;
};

} // namespace tessaly::inet
