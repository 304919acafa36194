#pragma once

// Lengths on paper are twips (1/1440 inch) from -32768 to 32767. Users see centimetres or inches.

#include <QRect>
#include <QString>

#include <optional>

class QLineEdit;
class QPaintDevice;

namespace tessaly {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerCm = 567;
inline constexpr int kTwipsPerPoint = 20;

/// Rounded half away from zero; a length out of range gives the range's end.
int CmToTwips(double centimetres);
int InchToTwips(double inches);
int PointsToTwips(double points);

double TwipsToCm(int twips);
double TwipsToInch(int twips);
double TwipsToPoints(int twips);

/// Rectangles are converted edge by edge, so those that touched still touch.
QRect DeviceToTwipsRect(const QPaintDevice& device, const QRect& pixels);
QRect TwipsToDeviceRect(const QPaintDevice& device, const QRect& twips);
QSize TwipsToDeviceSize(const QPaintDevice& device, QSize twips);

bool IsMetricLocale();

enum class Lengths { Any, PositiveOnly };

/// A number followed by cm, in, " or pt; without a unit, the locale's.
std::optional<int> ParseMeasurement(const QString& text, Lengths allowed);
QString FormatMeasurement(int twips);

/// The exchange with a dialog's field. A text that is no length is reported, and selected for correction.
void ShowMeasurement(QLineEdit& edit, int twips);
std::optional<int> ReadMeasurement(QLineEdit& edit, Lengths allowed);

} // namespace tessaly
