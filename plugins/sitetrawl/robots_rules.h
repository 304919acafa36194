#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

namespace tessaly {

struct RobotsRule {
    bool allow = false;
    QString path; ///< a prefix; empty matches every path

    friend bool operator==(const RobotsRule&, const RobotsRule&) = default;
};

using RobotsRules = std::vector<RobotsRule>;

/// Keeps crawlers out of the places where sites keep scripts and scratch files.
const RobotsRules& DefaultRobotsRules();

/// Everything is forbidden: the user chose to skip the site.
RobotsRules ForbidAllRules();

/// The record of a robots.txt file that applies to `agent` (lower case): the first whose User-agent lines
/// name something that contains it, else the first for "*". Consecutive User-agent lines share the rules
/// that follow them. Nothing when neither is there.
std::optional<RobotsRules> ParseRobotsFile(QByteArrayView text, const QString& agent);

/// Decided by the longest rule that begins the path, compared without case; the later one of equal length.
/// With none, the path is allowed.
bool IsPathAllowed(const RobotsRules& rules, const QString& path);

} // namespace tessaly
