#pragma once

#include <QAbstractSpinBox>

#include <optional>

namespace tessaly {

/// A number box with arrows for the compression factor. Unlike QSpinBox it lets any text be typed, so that
/// the dialog can say what is wrong with it.
class FactorBox : public QAbstractSpinBox {
    Q_OBJECT

public:
    explicit FactorBox(QWidget* parent = nullptr);

    /// Nothing when the text is not a valid factor.
    std::optional<int> Factor() const;
    void SetFactor(int factor);

    void stepBy(int steps) override;
    QSize sizeHint() const override;

signals:
    void Typed();
    void Stepped();

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

} // namespace tessaly
