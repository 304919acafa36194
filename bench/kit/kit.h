#pragma once

// Everything that a benchmark needs. It runs like a test: in a private home folder (testkit::HomePath), off
// screen, with the resource library loaded. Targets are ratios, so that they hold on any machine.

#include "tests/kit/folders.h"

#include <QStringList>

#include <functional>

namespace tessaly::bench {

/// Each benchmark program defines this. An exception fails the program; a missed target is only printed.
void RunBenchmarks();

/// The shortest wall time of some runs, in seconds. `prepare` comes before each and is not timed.
double Time(const std::function<void()>& work, int runs = 3, const std::function<void()>& prepare = {});

/// The same for another program, whose output is discarded. Throws Error when it fails.
double TimeCommand(const QString& program, const QStringList& arguments, int runs = 3);

/// The same for bringing a copy of the file onto the disk with cp and sync.
double TimeCopyAndSync(const QString& path);

/// The most memory that this process has held since it started or since the last reset, in megabytes.
double PeakMemory();
void ResetPeakMemory();

/// Print one line each, the last two with their target and "met" or "MISSED".
void Report(const QString& what, double figure, const QString& unit);
void ReportAtMost(const QString& what, double figure, double limit, const QString& unit = "x");
void ReportAtLeast(const QString& what, double figure, double limit, const QString& unit = "x");

/// Compares operations on a decoded JPEG photograph with decoding it by djpeg, and with ImageMagick's
/// `convert` reading it from its own cache format, which it maps into memory, so that its time is that of the
/// operation.
class MagickComparison {
public:
    explicit MagickComparison(const QString& jpegPath);

    /// Reports the operation at most `decodes` times as long as the decode and, with `magickArguments` for
    /// `convert`, at most as long as ImageMagick.
    void Report(const QString& name, const std::function<void()>& operation, const QString& magickArguments,
                double decodes) const;

    /// The time of one decode, in seconds.
    double Decoding() const { return m_decoding; }

private:
    double m_decoding;
    QString m_cache;
};

enum class Megapixels { Twelve = 12, TwentyFour = 24 };

/// The paths of distinct JPEG photographs of 4000 x 3000 or 6000 x 4000 pixels, about 4 MB for each twelve
/// megapixels. They are kept in the build folder for later runs: don't change them.
QStringList Photographs(int count, Megapixels size = Megapixels::Twelve);

} // namespace tessaly::bench
