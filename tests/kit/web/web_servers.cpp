#include "tests/kit/web/web_servers.h"

#include "tests/kit/folders.h"
#include "tests/kit/processes.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace tessaly::testkit {
namespace {

constexpr char kLoopback[] = "127.0.0.1";

QString ScriptPath(const QString& name)
{
    return SourcePath("tests/kit/web/" + name);
}

/// The port that the server printed once it listens.
int ReadPort(ChildProcess& process)
{
    const int port = process.ReadLine().toInt();
    EXPECT_GT(port, 0) << "the server did not start";
    return port;
}

QString Address(const QString& scheme, int port, const QString& path)
{
    return QString("%1://%2:%3%4").arg(scheme, kLoopback).arg(port).arg(path);
}

std::vector<QJsonObject> ReadJsonLines(const QString& path)
{
    std::vector<QJsonObject> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty())
            entries.push_back(QJsonDocument::fromJson(line).object());
    }
    return entries;
}

} // namespace

struct WebServer::Private {
    Scheme scheme = Scheme::Http;
    QTemporaryDir folder;
    QJsonObject routes;
    int bodies = 0;
    std::optional<ChildProcess> process;
    int port = 0;

    QString Path(const QString& name) const { return folder.filePath(name); }

    void MakeCertificate()
    {
        Run("openssl",
            {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-days",
             "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost", "-keyout",
             Path("key.pem"), "-out", Path("certificate.pem")});
    }

    void WriteRoutes() const
    {
        QSaveFile file(Path("routes.json"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(routes).toJson(QJsonDocument::Compact));
        EXPECT_TRUE(file.commit());
    }
};

WebServer::WebServer(Scheme scheme) : d(std::make_unique<Private>())
{
    d->scheme = scheme;
    QDir(d->folder.path()).mkpath("root");
    QDir(d->folder.path()).mkpath("bodies");
    QStringList arguments{ScriptPath("web_server.py"), d->folder.path()};
    if (scheme == Scheme::Https) {
        d->MakeCertificate();
        arguments << d->Path("certificate.pem") << d->Path("key.pem");
    }
    d->process.emplace(PYTHON, arguments);
    d->port = ReadPort(*d->process);
}

WebServer::~WebServer() = default;

QString WebServer::Url(const QString& path) const
{
    return Address(d->scheme == Scheme::Https ? "https" : "http", d->port, path);
}

QString WebServer::Root() const
{
    return d->Path("root");
}

void WebServer::Answer(const QString& path, const WebAnswer& answer)
{
    const QString body = QString("bodies/%1").arg(++d->bodies);
    WriteFile(d->Path(body), answer.body);
    QJsonObject headers;
    for (auto header = answer.headers.begin(); header != answer.headers.end(); ++header)
        headers.insert(header.key(), header.value());
    d->routes.insert(path, QJsonObject{{"status", answer.status},
                                       {"body", body},
                                       {"contentType", answer.contentType},
                                       {"headers", headers},
                                       {"claimedLength", answer.claimedLength},
                                       {"sendLength", answer.sendLength},
                                       {"stall", answer.stall},
                                       {"reset", answer.reset}});
    d->WriteRoutes();
}

void WebServer::Put(const QString& path, const QByteArray& body, const QString& contentType)
{
    Answer(path, {.body = body, .contentType = contentType});
}

std::vector<WebRequest> WebServer::Requests() const
{
    std::vector<WebRequest> requests;
    for (const QJsonObject& entry : ReadJsonLines(d->Path("requests.jsonl"))) {
        WebRequest request{entry["method"].toString(), entry["path"].toString(), {}};
        const QJsonObject headers = entry["headers"].toObject();
        for (auto header = headers.begin(); header != headers.end(); ++header)
            request.headers.insert(header.key(), header.value().toString());
        requests.push_back(request);
    }
    return requests;
}

QString WebServer::CertificateFile() const
{
    return d->scheme == Scheme::Https ? d->Path("certificate.pem") : QString();
}

struct FtpServer::Private {
    QTemporaryDir folder;
    std::optional<ChildProcess> process;
    int port = 0;

    QString Path(const QString& name) const { return folder.filePath(name); }
};

FtpServer::FtpServer(const QString& user, const QString& password) : d(std::make_unique<Private>())
{
    QDir(d->folder.path()).mkpath("home");
    WriteFile(d->Path("commands.log"), {});
    d->process.emplace(
        PYTHON, QStringList{ScriptPath("ftp_server.py"), Root(), user, password, d->Path("commands.log")});
    d->port = ReadPort(*d->process);
}

FtpServer::~FtpServer() = default;

QString FtpServer::Url(const QString& path) const
{
    return Address("ftp", d->port, path);
}

QString FtpServer::Root() const
{
    return d->Path("home");
}

std::vector<QString> FtpServer::Commands() const
{
    std::vector<QString> commands;
    for (const QByteArray& line : ReadFile(d->Path("commands.log")).split('\n')) {
        if (!line.isEmpty())
            commands.push_back(QString::fromUtf8(line));
    }
    return commands;
}

} // namespace tessaly::testkit
