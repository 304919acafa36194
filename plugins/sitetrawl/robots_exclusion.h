#pragma once

#include "plugins/sitetrawl/robots_rules.h"

#include <QByteArray>
#include <QHash>

#include <functional>

namespace tessaly {

/// What asking a site for its robots.txt gave.
struct RobotsAnswer {
    enum class Outcome { Content, Skipped, Failed };
    Outcome outcome = Outcome::Failed;
    QByteArray content;
};

/// Reads one robots.txt: its address, and the host to show. Stop and the time limit are thrown.
using RobotsFetch = std::function<RobotsAnswer(const QString& robotsUrl, const QString& host)>;

/// The robots rules of each site met, asked for once and kept for the life of the object. A site whose file
/// can't be read gets the default rules; one that the user skipped is forbidden from then on.
class RobotsExclusion {
public:
    explicit RobotsExclusion(QString agent) : m_agent(std::move(agent)) {}

    bool IsAllowed(const QString& url, const RobotsFetch& fetch);

    /// Where the rules for a page's site are: https on its own port, http on its own, and any other scheme
    /// at http's port 80 of its host. Empty for an address without a host.
    static QString RobotsUrl(const QString& url);

private:
    QString m_agent;
    /// By robots address; nothing stands for the default rules.
    QHash<QString, std::optional<RobotsRules>> m_sites;
};

} // namespace tessaly
