#include "plugins/inet/curl_options.h"

#include <QtGlobal>

namespace tessaly::inet {
namespace {

/// Enough for the longest chains that sites use, and few enough that a loop fails quickly.
constexpr long kMaximumRedirects = 10;
/// libcurl's largest; it saves a wake-up of the event loop for each 16 KB of a large download.
constexpr long kBufferSize = 512 * 1024;

constexpr char kOpenedSchemes[] = "http,https,ftp,gopher";
/// A redirect must not lead to a local file, or to any scheme that a web page shouldn't start.
constexpr char kFollowedSchemes[] = "http,https";

} // namespace

void SetCommonOptions(CURL* easy, const QByteArray& agent)
{
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kOpenedSchemes);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kFollowedSchemes);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaximumRedirects);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kBufferSize);
    curl_easy_setopt(easy, CURLOPT_UPLOAD_BUFFERSIZE, kBufferSize);
    // Certificates are always checked. Like the curl program, a CA file named by CURL_CA_BUNDLE replaces the
    // system's trusted certificates: that is how the tests trust their own server.
    if (const QByteArray bundle = qgetenv("CURL_CA_BUNDLE"); !bundle.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, bundle.constData());
}

InetError ErrorOf(CURLcode code)
{
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return InetError::UnrecognizedScheme;
    case CURLE_URL_MALFORMAT:
        return InetError::InvalidUrl;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
        return InetError::NameNotResolved;
    case CURLE_COULDNT_CONNECT:
        return InetError::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
        return InetError::Timeout;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        return InetError::ConnectionAborted;
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return InetError::ConnectionReset;
    case CURLE_TOO_MANY_REDIRECTS:
        return InetError::RedirectFailed;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_USE_SSL_FAILED:
        return InetError::SecureFailure;
    case CURLE_FILESIZE_EXCEEDED:
        return InetError::ContentTooLarge;
    case CURLE_READ_ERROR:
        return InetError::FileNotReadable;
    default:
        return IsServerRefusal(code) ? InetError::ExtendedError : InetError::InternalError;
    }
}

bool IsServerRefusal(CURLcode code)
{
    switch (code) {
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_QUOTE_ERROR:
    case CURLE_UPLOAD_FAILED:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_REMOTE_FILE_EXISTS:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_PRET_FAILED:
    case CURLE_FTP_BAD_FILE_LIST:
        return true;
    default:
        return false;
    }
}

} // namespace tessaly::inet
