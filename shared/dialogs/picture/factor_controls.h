#pragma once

class QLineEdit;
class QSlider;

namespace tessaly {

/// Makes a number box and a slider one control for the compression factor, whose value is the slider's.
/// A typed number is kept within the range, except that a lone 1 stands until the box loses the focus.
void LinkFactorControls(QLineEdit& box, QSlider& slider, int factor);

} // namespace tessaly
