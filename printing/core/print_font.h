#pragma once

#include "shared/support/profile.h"

#include <QFont>

class QWidget;

namespace tessaly {

/// A font with its colour. The height is in points.
using PrintFont = ProfileFont;

inline constexpr int kMaxFontPoints = 1638;

/// Black 10-point Times New Roman.
PrintFont DefaultPrintFont();

/// Compares neither the colours nor the case of the face names.
bool IsSameFont(const PrintFont& a, const PrintFont& b);
/// In its colour too.
bool IsDefaultPrintFont(const PrintFont& font);

/// For a painter that works in printer dots. Text breaks at the same words however that painter is scaled.
QFont ToPageFont(const PrintFont& font);

/// The font dialog, with a choice of colour. Nothing when it is cancelled.
std::optional<PrintFont> ChooseFontForPrinter(const PrintFont& font, QWidget* owner);

} // namespace tessaly
