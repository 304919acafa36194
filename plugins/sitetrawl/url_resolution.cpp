#include "plugins/sitetrawl/url_resolution.h"

namespace tessaly {
namespace {

bool HasHost(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && !parsed.scheme().isEmpty() && !parsed.host().isEmpty();
}

QString EncodedPath(const QString& url)
{
    return QUrl(url).path(QUrl::FullyEncoded);
}

} // namespace

QUrl PageBase(const QString& url, const QString& finalUrl, const QString& documentBase)
{
    const QUrl page(finalUrl.isEmpty() ? url : finalUrl);
    return documentBase.isEmpty() ? page : page.resolved(QUrl(documentBase));
}

QString ResolveURL(const QString& link, const QUrl& base)
{
    const QUrl relative(link);
    if (!relative.isValid())
        return {};
    QUrl resolved = base.resolved(relative);
    resolved.setFragment({});
    if (!resolved.isValid() || resolved.isRelative())
        return {};
    return resolved.toString(QUrl::FullyEncoded);
}

std::optional<QString> CompleteStartURL(const QString& given)
{
    const QString typed = given.trimmed();
    if (HasHost(typed))
        return typed;

    QString url;
    if (const qsizetype colon = typed.indexOf(':'); colon < 0) {
        url = "http://" + typed;
    } else if (const QChar next = colon + 1 < typed.size() ? typed[colon + 1] : QChar();
               next == '/' || next.isDigit()) {
        // A host and port, or a path, without a scheme.
        url = typed.startsWith('/') ? "http:" + typed : "http://" + typed;
    } else {
        url = typed.left(colon + 1) + "//" + typed.mid(colon + 1);
    }
    return HasHost(url) ? std::optional(url) : std::nullopt;
}

std::optional<HostAndDirectory> SplitHostAndDirectory(const QString& url)
{
    const QUrl parsed(url);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return std::nullopt;
    const QString path = parsed.path(QUrl::FullyEncoded);
    const qsizetype slash = path.lastIndexOf('/');
    return HostAndDirectory{parsed.host(), slash > 0 ? path.left(slash + 1) : path};
}

QString StartDirectory(const QString& url)
{
    const QString path = EncodedPath(url);
    return path.left(path.lastIndexOf('/') + 1);
}

} // namespace tessaly
