#pragma once

#include "plugins/inet/curl_multi.h"
#include "plugins/inet/fetch_request.h"
#include "plugins/inet/ftp_replies.h"
#include "plugins/inet/inet_exception.h"

#include <optional>

namespace tessaly::inet {

/// One FetchToMemory. The checks that the caller asked for are made as soon as the response's head has
/// arrived, and again as the body grows, so that an unwanted body is not read to its end.
class MemoryFetch {
public:
    MemoryFetch(std::shared_ptr<CurlMulti> multi, const QByteArray& agent, InetFetchRequest& request);
    ~MemoryFetch();
    Q_DISABLE_COPY_MOVE(MemoryFetch)

    /// True with the data, false when skipped; throws CKVInetException.
    bool Run();

private:
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnData(char* data, size_t size, size_t count, void* self);
    bool HeaderLine(const QByteArray& line);
    bool EndOfHead();
    bool Append(const char* data, qsizetype size);
    /// The checks of the head: status, content class, announced length. False stops the transfer.
    bool Evaluate();
    void Fail(InetError error, std::uint32_t extra = 0);
    void ShowProgress();
    bool Finish();
    void SetOptions();

    InetFetchRequest& m_request;
    CurlTransfer m_transfer;
    bool m_http;
    curl_slist* m_headers = nullptr;
    FtpReplies m_replies;

    // The head of the response that is being read.
    QByteArray m_contentType;
    qint64 m_length = 0; ///< 0: not given
    bool m_hasLocation = false;

    bool m_evaluated = false;
    bool m_skipped = false;
    std::optional<CKVInetException> m_failure;
    QByteArray m_data;
    int m_shownPercent = -1;
};

} // namespace tessaly::inet
