#include "plugins/inet/session.h"

#include <QUrl>

namespace tessaly::inet {
namespace {

constexpr qsizetype kMaximumFileName = 256;

} // namespace

QString GetURLFileName(const QString& url)
{
    // The query and the fragment go first: a "/" in them is no part of the path.
    qsizetype end = url.size();
    for (const QChar mark : {QChar('?'), QChar('#')}) {
        if (const qsizetype found = url.indexOf(mark); found >= 0)
            end = std::min(end, found);
    }
    const QString path = url.left(end);
    return path.mid(path.lastIndexOf('/') + 1).left(kMaximumFileName);
}

QString WithoutPassword(const QString& url)
{
    QUrl parsed(url);
    if (!parsed.isValid() || parsed.password().isEmpty())
        return url;
    parsed.setPassword({});
    return parsed.toString();
}

} // namespace tessaly::inet
