#pragma once

// Transfers on the main thread that keep the windows alive: libcurl's multi interface is driven by the
// event loop's socket notifiers, so Stop works during every wait.

#include "plugins/inet/fetch_request.h"

#include <QUrl>

#include <memory>

namespace tessaly::inet {

class CKVFtpConnect;

/// One session of a plug-in run: its user agent, and its connections. Proxies come from the environment,
/// and certificates are checked.
class CKVInetSession {
public:
    /// The agent is the program name, "/" and the module's version.
    explicit CKVInetSession(const QString& programName);
    ~CKVInetSession();
    Q_DISABLE_COPY_MOVE(CKVInetSession)

    /// Reads http, https or ftp into `request.data`. False when the resource was skipped (by the user, or
    /// by the size limits); throws CKVInetException for a failure and for Stop (InetError::Cancelled).
    /// Redirects go to http and https only.
    bool FetchToMemory(InetFetchRequest& request);

    /// Connects and logs in, passive and on one connection. The login is the one given, never the
    /// address's own; an empty `user` is anonymous. Null when the user stopped; throws for a failure, and
    /// with IncorrectHandleType for an address that isn't ftp, and with InvalidUrl, before connecting, for
    /// one that holds a control character anywhere.
    std::unique_ptr<CKVFtpConnect> ConnectFtp(const QUrl& address, const QString& user,
                                              const QString& password, CDlgProgress* progress);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

enum class TransferType { Ascii = 1, Binary = 2 };

/// A logged-in FTP connection. Paths are absolute from the server's root. Each call answers false when the
/// user stopped, and throws CKVInetException for a failure.
class CKVFtpConnect {
public:
    ~CKVFtpConnect();
    Q_DISABLE_COPY_MOVE(CKVFtpConnect)

    /// The folder must exist; it is not made.
    bool SetCurrentDirectory(const QString& path);
    /// Makes one folder, whose parent exists.
    bool CreateDirectory(const QString& path);
    /// Into the current folder. An ASCII file keeps its line ends as they are.
    bool PutFile(const QString& localPath, const QString& remoteName, TransferType type);

private:
    friend class CKVInetSession;
    struct Private;
    explicit CKVFtpConnect(std::unique_ptr<Private> state);
    std::unique_ptr<Private> d;
};

/// The text after the last "/", cut at the first "#" or "?", at most 256 characters.
QString GetURLFileName(const QString& url);

/// The same address without its user's password, for storing and comparing.
QString WithoutPassword(const QString& url);

} // namespace tessaly::inet
