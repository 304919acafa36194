#include "bench/kit/kit.h"
#include "platform/base/errors.h"

#include <QProcess>

#include <cstdio>
#include <fstream>
#include <limits>

namespace tessaly::bench {
namespace {

void PrintLine(const QString& what, double figure, const QString& unit, const QString& verdict)
{
    std::printf("  %-66s %10s %-3s %s\n", qUtf8Printable(what),
                qUtf8Printable(QString::number(figure, 'f', 3)), qUtf8Printable(unit),
                qUtf8Printable(verdict));
    std::fflush(stdout);
}

QString Verdict(const char* relation, double limit, const QString& unit, bool met)
{
    return QString("target %1 %2 %3: %4").arg(relation, QString::number(limit), unit, met ? "met" : "MISSED");
}

} // namespace

double Time(const std::function<void()>& work, int runs, const std::function<void()>& prepare)
{
    using Clock = std::chrono::steady_clock;
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

double TimeCommand(const QString& program, const QStringList& arguments, int runs)
{
    const auto run = [&] {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(program, arguments);
        process.closeWriteChannel();
        if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode())
            throw Error(program + " failed: " + process.readAllStandardError());
    };
    return Time(run, runs);
}

double TimeCopyAndSync(const QString& path)
{
    const QString copy = path + ".copy";
    const auto removeCopy = [&] { QFile::remove(copy); };
    const double seconds = Time(
        [&] {
            TimeCommand("cp", {"--reflink=never", "--sparse=never", path, copy}, 1);
            TimeCommand("sync", {copy}, 1);
        },
        3, removeCopy);
    removeCopy();
    return seconds;
}

double PeakMemory()
{
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (double kilobytes = 0; word == "VmHWM:" && status >> kilobytes)
            return kilobytes / 1024;
    }
    throw Error("The peak memory can't be read.");
}

void ResetPeakMemory()
{
    constexpr int kResetPeak = 5; // see proc(5)
    std::ofstream("/proc/self/clear_refs") << kResetPeak;
}

void Report(const QString& what, double figure, const QString& unit)
{
    PrintLine(what, figure, unit, {});
}

void ReportAtMost(const QString& what, double figure, double limit, const QString& unit)
{
    PrintLine(what, figure, unit, Verdict("<=", limit, unit, figure <= limit));
}

MagickComparison::MagickComparison(const QString& jpegPath)
    : m_decoding(TimeCommand("djpeg", {jpegPath})), m_cache(testkit::HomePath("photo.mpc"))
{
    TimeCommand("convert", {jpegPath, m_cache}, 1);
}

void MagickComparison::Report(const QString& name, const std::function<void()>& operation,
                              const QString& magickArguments, double decodes) const
{
    const double ours = Time(operation);
    ReportAtMost(name + " / djpeg", ours / m_decoding, decodes);
    if (magickArguments.isEmpty())
        return;
    const QStringList arguments = QStringList{m_cache} + magickArguments.split(u' ') << "null:";
    ReportAtMost(name + " / ImageMagick", ours / TimeCommand("convert", arguments, 1), 1);
}

void ReportAtLeast(const QString& what, double figure, double limit, const QString& unit)
{
    PrintLine(what, figure, unit, Verdict(">=", limit, unit, figure >= limit));
}

} // namespace tessaly::bench
