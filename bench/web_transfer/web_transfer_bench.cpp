#include "bench/kit/kit.h"
#include "platform/base/errors.h"
#include "plugins/inet/session.h"
#include "tests/kit/web/web_servers.h"

#include <QFile>
#include <QRandomGenerator>

namespace tessaly::bench {
namespace {

constexpr qsizetype kBytes = 100'000'000;
constexpr char kUser[] = "visitor";
constexpr char kPassword[] = "secret";

void Require(bool succeeded, const char* what)
{
    if (!succeeded)
        throw Error(QString("The %1 did not succeed.").arg(what));
}

QString WriteRandomFile(const QString& path)
{
    QByteArray bytes(kBytes, Qt::Uninitialized);
    std::ranges::generate(bytes,
                          [random = QRandomGenerator()]() mutable { return static_cast<char>(random()); });
    testkit::WriteFile(path, bytes);
    return path;
}

void Download(inet::CKVInetSession& session, const QString& url)
{
    inet::InetFetchRequest request{.url = url};
    Require(session.FetchToMemory(request) && request.data.size() == kBytes, "download");
}

void Upload(inet::CKVInetSession& session, const testkit::FtpServer& server, const QString& path)
{
    const auto connection = session.ConnectFtp(QUrl(server.Url()), kUser, kPassword, nullptr);
    Require(connection && connection->SetCurrentDirectory("/") &&
                connection->PutFile(path, "ours.bin", inet::TransferType::Binary),
            "upload");
    Require(QFile(server.Root() + "/ours.bin").size() == kBytes, "upload");
}

} // namespace

void RunBenchmarks()
{
    inet::CKVInetSession session("Benchmark");
    const testkit::WebServer web;
    WriteRandomFile(web.Root() + "/data.bin");
    const QString url = web.Url("/data.bin");
    const double ourDownload = Time([&] { Download(session, url); });
    const double curlDownload = TimeCommand("curl", {"-sSf", "-o", "/dev/null", url});

    const testkit::FtpServer ftp(kUser, kPassword);
    const QString file = WriteRandomFile(testkit::HomePath("upload.bin"));
    const double ourUpload = Time([&] { Upload(session, ftp, file); });
    const double curlUpload = TimeCommand(
        "curl", {"-sSf", "--user", QString("%1:%2").arg(kUser, kPassword), "-T", file, ftp.Url("/curl.bin")});

    Report("Downloading 100 MB over HTTP on loopback", ourDownload, "s");
    ReportAtMost("The same against curl", ourDownload / curlDownload, 2);
    Report("Uploading 100 MB by FTP on loopback", ourUpload, "s");
    ReportAtMost("The same against curl", ourUpload / curlUpload, 2);
}

} // namespace tessaly::bench
