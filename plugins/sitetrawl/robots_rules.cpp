#include "plugins/sitetrawl/robots_rules.h"

namespace tessaly {
namespace {

struct RobotsLine {
    QString field;
    QString value;
};

/// The lines that have a field and a colon, in file order; comments and other lines are left out. A line
/// with an empty value counts: an empty Disallow line ends a group of User-agent lines.
std::vector<RobotsLine> ReadRobotsLines(QByteArrayView text)
{
    std::vector<RobotsLine> lines;
    const QString whole = QString::fromUtf8(text);
    for (QStringView line : QStringView(whole).tokenize(u'\n', Qt::SkipEmptyParts)) {
        for (QStringView piece : line.tokenize(u'\r', Qt::SkipEmptyParts)) {
            if (const qsizetype hash = piece.indexOf('#'); hash >= 0)
                piece = piece.left(hash);
            piece = piece.trimmed();
            if (const qsizetype colon = piece.indexOf(':'); colon >= 1)
                lines.push_back(
                    {piece.left(colon).trimmed().toString(), piece.mid(colon + 1).trimmed().toString()});
        }
    }
    return lines;
}

bool IsUserAgent(const RobotsLine& line)
{
    return line.field.compare(QLatin1String("User-agent"), Qt::CaseInsensitive) == 0;
}

bool Names(const RobotsLine& line, const QString& agent)
{
    return agent.isEmpty() ? line.value == "*" : line.value.toLower().contains(agent);
}

/// The index of the first line after the User-agent lines of the first group that names the agent.
std::optional<std::size_t> FindRecord(const std::vector<RobotsLine>& lines, const QString& agent)
{
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (!IsUserAgent(lines[index]) || !Names(lines[index], agent))
            continue;
        while (index < lines.size() && IsUserAgent(lines[index]))
            ++index;
        return index;
    }
    return std::nullopt;
}

RobotsRules ReadRecord(const std::vector<RobotsLine>& lines, std::size_t index)
{
    RobotsRules rules;
    for (; index < lines.size() && !IsUserAgent(lines[index]); ++index) {
        const RobotsLine& line = lines[index];
        const bool allow = line.field.compare(QLatin1String("Allow"), Qt::CaseInsensitive) == 0;
        if (line.value.isEmpty() ||
            (!allow && line.field.compare(QLatin1String("Disallow"), Qt::CaseInsensitive) != 0))
            continue;
        rules.push_back({allow, line.value == "/" ? QString() : line.value});
    }
    return rules;
}

} // namespace

const RobotsRules& DefaultRobotsRules()
{
    static const RobotsRules rules{{false, "/cgi-bin"}, {false, "/scripts"}, {false, "/tmp"}};
    return rules;
}

RobotsRules ForbidAllRules()
{
    return {{false, {}}};
}

std::optional<RobotsRules> ParseRobotsFile(QByteArrayView text, const QString& agent)
{
    const std::vector<RobotsLine> lines = ReadRobotsLines(text);
    auto record = FindRecord(lines, agent);
    if (!record)
        record = FindRecord(lines, {});
    if (!record)
        return std::nullopt;
    return ReadRecord(lines, *record);
}

bool IsPathAllowed(const RobotsRules& rules, const QString& path)
{
    const RobotsRule* deciding = nullptr;
    for (const RobotsRule& rule : rules) {
        if (path.startsWith(rule.path, Qt::CaseInsensitive) &&
            (!deciding || rule.path.size() >= deciding->path.size()))
            deciding = &rule;
    }
    return !deciding || deciding->allow;
}

} // namespace tessaly
