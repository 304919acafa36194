#include "tests/plugins/inet/inet_fixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tessaly::inet {
namespace {

using namespace std::chrono_literals;

/// A port on 127.0.0.1 that answers nothing and keeps what arrives: what a smuggled request would reach.
class RecordingListener {
public:
    RecordingListener() : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        EXPECT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length), 0);
        EXPECT_EQ(::listen(m_socket, 4), 0);
        EXPECT_EQ(::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
        m_port = ntohs(address.sin_port);
    }
    ~RecordingListener() { ::close(m_socket); }
    Q_DISABLE_COPY_MOVE(RecordingListener)

    QString Url(const QString& scheme, const QString& rest) const
    {
        return QString("%1://127.0.0.1:%2%3").arg(scheme).arg(m_port).arg(rest);
    }

    /// Whether anyone connected, and what the first client sent before it went quiet.
    std::optional<QByteArray> Arrived() const
    {
        pollfd waiting{.fd = m_socket, .events = POLLIN, .revents = 0};
        if (::poll(&waiting, 1, 200) <= 0)
            return std::nullopt;
        const int client = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        QByteArray bytes;
        pollfd reading{.fd = client, .events = POLLIN, .revents = 0};
        char buffer[4096];
        while (::poll(&reading, 1, 200) > 0) {
            const ssize_t got = ::read(client, buffer, sizeof buffer);
            if (got <= 0)
                break;
            bytes.append(buffer, got);
        }
        ::close(client);
        return bytes;
    }

private:
    int m_socket;
    int m_port = 0;
};

using AddressCheckTest = InetTest;

// The listener never answers, so a request that does go out ends at the deadline.
InetFetchRequest QuickRequest(const QString& url)
{
    return InetFetchRequest{.url = url, .deadline = QDeadlineTimer(1500ms)};
}

TEST_F(AddressCheckTest, AGopherSelectorDeliversWhatItNamesAndNothingMore)
{
    const RecordingListener listener;
    InetFetchRequest plain = QuickRequest(listener.Url("gopher", "/1pictures"));
    FetchError(session, plain);
    EXPECT_EQ(listener.Arrived(), QByteArray("pictures\r\n"));

    InetFetchRequest smuggled = QuickRequest(listener.Url("gopher", "/1x%0D%0ASET%20pwned%201%0D%0A"));
    EXPECT_EQ(CodeOf(FetchError(session, smuggled)), InetError::InvalidUrl);
    EXPECT_EQ(listener.Arrived(), std::nullopt);
}

TEST_F(AddressCheckTest, RefusesControlCharactersInEverySchemeBeforeConnecting)
{
    const RecordingListener listener;
    const struct {
        const char* scheme;
        const char* rest;
    } cases[] = {
        {"gopher", "/1x%00y"},      {"gopher", "/7search?a%0Ab"}, {"http", "/a%0D%0AHost:%20elsewhere"},
        {"http", "/page?q=%09tab"}, {"https", "/a%0Ab"},          {"ftp", "/pub%0D%0ADELE%20x/file.jpg"},
        {"ftp", "/file%1F.jpg"},    {"http", "/a\r\nb"},
    };
    for (const auto& sample : cases) {
        const QString url = listener.Url(sample.scheme, sample.rest);
        InetFetchRequest request = QuickRequest(url);
        EXPECT_EQ(CodeOf(FetchError(session, request)), InetError::InvalidUrl) << url.toStdString();
        EXPECT_EQ(listener.Arrived(), std::nullopt) << url.toStdString();
    }
    // A login, which an FTP server gets as a command line of its own.
    InetFetchRequest login = QuickRequest(listener.Url("ftp", "").replace("//", "//me%0D%0ADELE%20x@"));
    EXPECT_EQ(CodeOf(FetchError(session, login)), InetError::InvalidUrl);
    EXPECT_THROW(session.ConnectFtp(QUrl(listener.Url("ftp", "/")), "me\r\nDELE x", "", nullptr),
                 CKVInetException);
    // And the folder that an upload changes into.
    EXPECT_THROW(
        session.ConnectFtp(QUrl(listener.Url("ftp", "/pub%0D%0AMKD%20evil/album")), "me", "", nullptr),
        CKVInetException);
    EXPECT_EQ(listener.Arrived(), std::nullopt);

    // Encoded printable characters are what they always were.
    InetFetchRequest http = QuickRequest(listener.Url("http", "/red%20car.html?a=%26"));
    FetchError(session, http);
    const auto arrived = listener.Arrived();
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(arrived->startsWith("GET /red%20car.html?a=%26 HTTP/1.1\r\n")) << arrived->toStdString();
}

} // namespace
} // namespace tessaly::inet
