#include "idleshow/app/saver_command.h"

#include <QRegularExpression>

namespace tessaly {
namespace {

/// The decimal or hexadecimal id that the text starts with; 0 for none.
WId ParseWindowId(const QString& text)
{
    static const QRegularExpression id(R"(^\s*:?\s*(?:0[xX]([[:xdigit:]]+)|(\d+)))");
    const auto match = id.match(text);
    return match.hasCaptured(1) ? match.captured(1).toUInt(nullptr, 16) : match.captured(2).toUInt();
}

SaverCommand ParseLetter(QString line, WId locker)
{
    if (line.startsWith('-') || line.startsWith('/'))
        line.remove(0, 1);
    const QString letter = line.left(1).toLower();
    const WId window = ParseWindowId(line.mid(1));
    if (letter == "c")
        return {SaverMode::Configure, window};
    if (letter == "a")
        return {SaverMode::ChangePassword, window};
    if (letter == "p" && window)
        return {SaverMode::Preview, window};
    if (letter == "p" || letter == "s")
        return {locker ? SaverMode::Hosted : SaverMode::FullScreen, locker};
    return {};
}

} // namespace

SaverCommand ParseSaverCommand(const QStringList& arguments, const QString& lockerWindow)
{
    const WId locker = ParseWindowId(lockerWindow);
    const QString line = arguments.join(' ').trimmed();
    if (line.isEmpty())
        return {locker ? SaverMode::Hosted : SaverMode::Configure, locker};

    if (const qsizetype at = arguments.indexOf(QRegularExpression("--?window-id")); at >= 0) {
        const WId window = ParseWindowId(arguments.value(at + 1));
        return {window ? SaverMode::Preview : SaverMode::Nothing, window};
    }
    if (arguments.contains("-root") || arguments.contains("--root"))
        return {SaverMode::Hosted, locker};
    return ParseLetter(line, locker);
}

} // namespace tessaly
