#include "plugins/netseek/search_service.h"

#include "plugins/inet/strings.h"
#include "shared/support/messages.h"
#include "shared/support/profile.h"

#include <QUrl>

namespace tessaly {
namespace {

constexpr char kSection[] = "Settings";
constexpr char kDefaultServer[] = "search.velmora.example";
constexpr char kDefaultPath[] = "/Scripts/TSSearch.dll/Search";
constexpr int kDefaultPort = 80;
constexpr qsizetype kMaxQueryLength = 512;
constexpr qsizetype kMaxUrlLength = 1024;

/// Percent-encoded, with blanks as "+", so that no keyword can end the value or add a parameter.
QString EncodeKeywords(const QString& keywords)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(keywords, " ").replace(' ', '+'));
}

} // namespace

std::optional<QString> BuildQueryURL(const QString& keywords, bool findAll, int first, int count)
{
    const SettingsFile profile = Profile();
    // In one pass: the encoded keywords hold "%" signs of their own.
    const auto queryWith = [&](const QString& words) {
        return QString("Keywords=%1&First=%2&Num=%3&Op=%4")
            .arg(words, QString::number(first), QString::number(count), QString::number(findAll ? 1 : 0));
    };
    // The limit is on what the user typed; encoding may make the address much longer.
    if (queryWith(QString(keywords).replace(' ', '+')).size() > kMaxQueryLength)
        return std::nullopt;
    const QString query = queryWith(EncodeKeywords(keywords));

    QUrl url;
    url.setScheme("http");
    url.setHost(profile.GetString(kSection, "Server", kDefaultServer), QUrl::StrictMode);
    url.setPort(profile.GetInt(kSection, "Port", kDefaultPort));
    url.setPath(profile.GetString(kSection, "Path", kDefaultPath));
    url.setQuery(query, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.port() <= 0)
        return std::nullopt;
    QString composed = url.toString(QUrl::FullyEncoded);
    if (composed.size() > kMaxUrlLength)
        return std::nullopt;
    return composed;
}

bool ParseResultPage(const QByteArray& page, QStringList& links)
{
    static const QByteArray kBodyStart = "<body>";
    static const QByteArray kBodyEnd = "</body>";
    static const QByteArray kLink = "<a href=\"";

    const qsizetype body = page.indexOf(kBodyStart);
    if (body < 0)
        return false;
    qsizetype end = page.indexOf(kBodyEnd, body);
    if (end < 0)
        end = page.size();

    for (qsizetype at = page.indexOf(kLink, body); at >= 0 && at + kLink.size() <= end;
         at = page.indexOf(kLink, at)) {
        at += kLink.size();
        const qsizetype close = page.indexOf('"', at);
        if (close < 0)
            break;
        links.append(QString::fromUtf8(page.sliced(at, close - at)));
        at = close + 1;
    }
    return true;
}

void ReportServerError(const inet::InetFetchRequest& request)
{
    static const QByteArray kHeadingEnd = "</H1>";
    static const QByteArray kBodyEnd = "</body>";

    // Queued first, so that the box shows it below the status.
    const qsizetype heading = request.data.indexOf(kHeadingEnd);
    const qsizetype end = heading < 0 ? -1 : request.data.indexOf(kBodyEnd, heading + kHeadingEnd.size());
    if (end >= 0) {
        const qsizetype from = heading + kHeadingEnd.size();
        const QString explanation = QString::fromUtf8(request.data.sliced(from, end - from)).trimmed();
        if (!explanation.isEmpty())
            ReportOutsideText(explanation);
    }
    ReportMessageNumber(inet_ids::ServerError, request.status);
}

} // namespace tessaly
