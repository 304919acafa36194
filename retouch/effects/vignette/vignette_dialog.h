#pragma once

#include "retouch/effects/pixels/vignette.h"
#include "shared/dialogs/picture/pic_dialog.h"
#include "shared/picture/picture.h"

#include <memory>

namespace tessaly {

namespace Ui {
class VignetteDialog;
}

/// Asks for a vignette, and shows it on a small copy of the picture.
class CDlgVignette : public CPicDialog {
    Q_OBJECT

public:
    /// The picture is a decoded one.
    explicit CDlgVignette(CPicture picture, QWidget* parent = nullptr);
    ~CDlgVignette() override;

    imaging::VignetteOptions Options() const;

    void accept() override;

private:
    void ChooseFill();
    void ShowPreview();

    std::unique_ptr<Ui::VignetteDialog> m_ui;
    CPicture m_base;
    QRgb m_fill;
};

} // namespace tessaly
