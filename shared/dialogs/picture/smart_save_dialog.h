#pragma once

#include "resources/string_table.h"
#include "shared/dialogs/picture/pic_dialog.h"
#include "shared/dialogs/picture/save_choice.h"
#include "shared/support/latest_job.h"

#include <QTimer>

#include <memory>

class QLabel;

namespace tessaly {

class CPicPreviewCtrl;

namespace Ui {
class SmartSaveDialog;
}

/// "Web Save": shows a picture beside what JPEG and GIF would make of it. Writes nothing itself.
class CDlgSmartSave : public CPicDialog {
    Q_OBJECT

public:
    /// The picture is a decoded one. The dialog starts with the settings of `start`, whatever their format.
    CDlgSmartSave(CPicture picture, const PictureSaveChoice& start, QWidget* parent = nullptr);
    ~CDlgSmartSave() override;

    /// The format of the page in front with its settings; those of the other format stay as they were given.
    PictureSaveChoice Choice() const;

    /// Whether what is shown is still behind the settings.
    bool IsBusy() const;

private:
    /// One format's side of the comparison.
    struct Trial {
        CPicPreviewCtrl* preview = nullptr;
        QLabel* label = nullptr;
        StringId sizeText = StringId::None;
        LatestJob job;
    };

    void SetUpPreviews();
    void SetUpJpegPage();
    void SetUpGifPage();

    bool OnGifPage() const;
    PictureSaveChoice JpegChoice() const;
    PictureSaveChoice GifChoice() const;

    void Run(Trial& trial, const PictureSaveChoice& choice);
    /// False, with a message, when the number box holds no valid factor.
    bool RecompressJpeg();
    void RecompressGif();
    bool SettleTypedFactor();

    void OnSliderMoved(int factor);
    void OnPageChanged();
    void OnTransparentToggled();
    void PickColor();
    void Save();

    std::unique_ptr<Ui::SmartSaveDialog> m_ui;
    CPicture m_source;
    PictureSaveChoice m_start;
    QRgb m_transparentColor;
    QTimer m_quietTimer;
    Trial m_jpeg;
    Trial m_gif;
};

} // namespace tessaly
