#pragma once

#include "retouch/effects/pixels/red_eye.h"
#include "shared/dialogs/picture/pic_dialog.h"
#include "shared/picture/picture.h"

#include <memory>

namespace tessaly {

namespace Ui {
class RedEyeDialog;
}

/// Lets the user mark eyes, which are corrected at once in a copy of the picture.
class CDlgRemoveRedEye : public CPicDialog {
    Q_OBJECT

public:
    /// The picture is a decoded one.
    explicit CDlgRemoveRedEye(CPicture picture, QWidget* parent = nullptr);
    ~CDlgRemoveRedEye() override;

    bool HasEyes() const { return !m_kept.empty(); }
    bool ApplyEyes(CPicture& target) const;

    const CPicture* GetPicture(const CPicButton&) const override { return &m_working; }
    void accept() override;

private:
    /// An eye that can still be moved and changed.
    struct PendingEye {
        imaging::Eye eye;
        imaging::Bitmap covered;
    };

    void PlaceEye(QPoint center);
    void RepaintEye();
    void KeepEye();

    std::unique_ptr<Ui::RedEyeDialog> m_ui;
    CPicture m_working;
    std::optional<PendingEye> m_pending;
    std::vector<imaging::Eye> m_kept;
};

} // namespace tessaly
