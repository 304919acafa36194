#pragma once

// Loopback servers for the web plug-ins' tests, each in a process of its own that ends with the object.

#include <QByteArray>
#include <QMap>
#include <QString>

#include <memory>
#include <vector>

namespace tessaly::testkit {

/// How a scripted path answers.
struct WebAnswer {
    int status = 200;
    QByteArray body;
    QString contentType = "text/html";
    QMap<QString, QString> headers; ///< more of them, such as Location or Last-Modified
    /// Sends a Content-Length that differs from the body's, and then closes.
    qint64 claimedLength = -1;
    /// Without a Content-Length, the body ends when the connection closes.
    bool sendLength = true;
    /// Sends the headers, then nothing more until the client gives up.
    bool stall = false;
    /// Closes the connection at once.
    bool reset = false;
};

struct WebRequest {
    QString method;
    QString path;                   ///< with its query
    QMap<QString, QString> headers; ///< names lower-cased
};

/// An HTTP or HTTPS server on 127.0.0.1. Files below Root() are served as they are, with a type from their
/// extension; a scripted answer wins over a file.
class WebServer {
public:
    enum class Scheme { Http, Https };

    explicit WebServer(Scheme scheme = Scheme::Http);
    ~WebServer();

    /// "http://127.0.0.1:<port>" + path, or "https://…" for Https.
    QString Url(const QString& path = "/") const;
    QString Root() const;

    void Answer(const QString& path, const WebAnswer& answer);
    void Put(const QString& path, const QByteArray& body, const QString& contentType = "text/html");

    /// Everything asked so far, oldest first.
    std::vector<WebRequest> Requests() const;

    /// For Https: the self-signed certificate, which the test trusts through CURL_CA_BUNDLE.
    QString CertificateFile() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

/// A pyftpdlib server on 127.0.0.1 with one user, whose home is Root().
class FtpServer {
public:
    FtpServer(const QString& user = "visitor", const QString& password = "secret");
    ~FtpServer();

    /// "ftp://127.0.0.1:<port>" + path.
    QString Url(const QString& path = "/") const;
    QString Root() const;

    /// Every command received so far, oldest first, such as "TYPE A"; the password reads "PASS ****".
    std::vector<QString> Commands() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace tessaly::testkit
