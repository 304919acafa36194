#pragma once

#include <curl/curl.h>

#include <QDeadlineTimer>

#include <functional>
#include <memory>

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

/// libcurl's multi interface on the main thread. A wait polls curl's own sockets in short slices and
/// dispatches the program's events between them, so that the windows stay alive and Stop can be pressed.
/// curl's socket callbacks are not used: with them a reused FTP control connection could go unwatched.
class CurlMulti {
public:
    CurlMulti();
    ~CurlMulti();
    Q_DISABLE_COPY_MOVE(CurlMulti)

    /// Works until the run ends (Done), or Stop/Skip is pressed on `progress` (Interrupted: the run goes
    /// on). Throws CKVInetException with TimeLimit once the deadline has passed. `afterEvents` runs after
    /// each slice.
    WaitEnd Wait(const CurlTransfer& transfer, CDlgProgress* progress, const QDeadlineTimer& deadline,
                 const std::function<void()>& afterEvents = {});

private:
    friend class CurlTransfer;

    void Add(CurlTransfer& transfer);
    void Remove(CurlTransfer& transfer);
    void Work();
    void CollectFinished();

    CURLM* m_multi;
};

} // namespace tessaly::inet
