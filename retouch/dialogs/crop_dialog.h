#pragma once

#include "shared/dialogs/picture/pic_dialog.h"
#include "shared/geometry/zoom.h"

#include <memory>

namespace Ui {
class CropDialog;
}

namespace tessaly {

/// 1:1 for a picture that fits the pane; else reduced until it does, as far as a zoom goes.
Zoom OpeningZoom(QSize picture, QSize pane);

/// Lets the user frame the part of a picture that is to stay.
class CDlgCrop : public CPicDialog {
    Q_OBJECT

public:
    explicit CDlgCrop(const CPicture& picture, QWidget* parent = nullptr);
    ~CDlgCrop() override;

    /// In the picture's pixels. It is empty at first in a picture one pixel wide or high.
    QRect CropRect() const;

private:
    void ShowSize(const QRect& selection);

    std::unique_ptr<::Ui::CropDialog> m_ui;
    QRect m_whole;
};

} // namespace tessaly
