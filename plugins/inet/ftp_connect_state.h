#pragma once

#include "plugins/inet/curl_multi.h"
#include "plugins/inet/ftp_replies.h"
#include "plugins/inet/session.h"

#include <QFile>

namespace tessaly::inet {

/// One easy handle for every step, so that its control connection, kept in the session's multi handle
/// between steps, is the one connection of the upload.
struct CKVFtpConnect::Private {
    Private(std::shared_ptr<CurlMulti> multi, const QByteArray& agent, const QUrl& address,
            const QString& user, const QString& password, CDlgProgress* progress);
    ~Private();
    Q_DISABLE_COPY_MOVE(Private)

    bool LogIn();
    bool ChangeFolder(const QStringList& folders);
    bool Upload(QFile& file, const QString& remoteName, TransferType type);

    /// False when the user stopped; throws for a failure.
    bool Perform(const QByteArray& url);
    QByteArray FolderUrl(const QStringList& folders) const;
    static size_t ReadFile(char* buffer, size_t size, size_t count, void* file);

    CurlTransfer transfer;
    QByteArray server; ///< "ftp://host:port"
    QByteArray user;
    QByteArray password;
    CDlgProgress* progress;
    FtpReplies replies;
    QStringList folders; ///< the current one, from the root
    curl_slist* asciiBefore = nullptr;
    curl_slist* asciiAfter = nullptr;
};

} // namespace tessaly::inet
