#pragma once

// How a package's size divides: the figures, and the dialog that shows them as a pie.

#include "plugins/kitmaker/player_build.h"

#include <array>

class QWidget;

namespace tessaly {

/// Sizes in KB, every part rounded up; shares in percent.
struct PackageShares {
    qint64 totalKB = 0;
    qint64 playerKB = 0;
    qint64 picturesKB = 0;
    qint64 textKB = 0;
    qint64 soundsKB = 0;
    double playerPercent = 0;
    double picturesPercent = 0;
    double textPercent = 0;
    double soundsPercent = 0;
};

/// The pictures get what the other parts leave, never less than nothing.
PackageShares DivideSize(qint64 fileBytes, qint64 playerBytes, const player::PackageTotals& totals);

/// The shares as the labels show them: whole numbers that add up to 100, in the order player, pictures,
/// text, sounds.
std::array<int, 4> WholePercents(const PackageShares& shares);

void ShowDetails(const BuiltPlayer& built, QWidget* parent);

} // namespace tessaly
