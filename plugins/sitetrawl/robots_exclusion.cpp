#include "plugins/sitetrawl/robots_exclusion.h"

#include <QUrl>

namespace tessaly {
namespace {

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;

/// What robots rules are matched against: the path with its query, as it is written in the address.
QString RobotsPath(const QUrl& url)
{
    QString path = url.path(QUrl::FullyEncoded);
    if (path.isEmpty())
        path = "/";
    if (url.hasQuery())
        path += '?' + url.query(QUrl::FullyEncoded);
    return path;
}

} // namespace

QString RobotsExclusion::RobotsUrl(const QString& url)
{
    const QUrl page(url);
    if (!page.isValid() || page.host().isEmpty())
        return {};
    QUrl robots;
    const QString scheme = page.scheme().toLower();
    if (scheme == "https") {
        robots.setScheme("https");
        robots.setPort(page.port(kHttpsPort));
    } else {
        robots.setScheme("http");
        robots.setPort(scheme == "http" ? page.port(kHttpPort) : kHttpPort);
    }
    robots.setHost(page.host());
    robots.setPath("/robots.txt");
    return robots.isValid() ? robots.toString(QUrl::FullyEncoded) : QString();
}

bool RobotsExclusion::IsAllowed(const QString& url, const RobotsFetch& fetch)
{
    const QString robotsUrl = RobotsUrl(url);
    if (robotsUrl.isEmpty())
        return false;

    auto site = m_sites.find(robotsUrl);
    if (site == m_sites.end()) {
        const QString host = QUrl(url).host();
        const RobotsAnswer answer = fetch(robotsUrl, host);
        std::optional<RobotsRules> rules;
        if (answer.outcome == RobotsAnswer::Outcome::Skipped)
            rules = ForbidAllRules();
        else if (answer.outcome == RobotsAnswer::Outcome::Content)
            rules = ParseRobotsFile(answer.content, m_agent);
        site = m_sites.insert(robotsUrl, rules);
    }
    return IsPathAllowed(site->value_or(DefaultRobotsRules()), RobotsPath(QUrl(url)));
}

} // namespace tessaly
