#pragma once

#include "resources/string_table.h"
#include "retouch/effects/pixels/variants.h"
#include "shared/dialogs/picture/pic_dialog.h"
#include "shared/picture/picture.h"
#include "shared/support/help.h"
#include "shared/support/latest_job.h"

#include <QElapsedTimer>

#include <array>
#include <memory>

namespace tessaly {

namespace Ui {
class EnhanceByExampleDialog;
}

class CPicPreviewCtrl;

struct ExampleTab {
    StringId title;
    StringId tooltip;
    imaging::VariantKind kind;
};

struct ExampleSet {
    StringId title;
    HelpTopic help;
    QString profileSection;
    std::vector<ExampleTab> tabs;
};

/// Shows a region of a picture at nine neighbouring strengths of an operation; the one that is clicked
/// becomes the middle one. The whole picture follows in the background, and is up to date when the dialog is
/// accepted.
class CDlgEnhanceByExample : public CPicDialog {
    Q_OBJECT

public:
    ~CDlgEnhanceByExample() override;

    void OnPictureClicked(CPicButton& control, QPoint point) override;
    void OnPointPicked(CPicButton& control, QPoint point) override;
    void done(int result) override;

signals:
    void PictureChanged();

protected:
    /// The picture is a decoded one. It is changed in place, and Cancel does not put it back.
    CDlgEnhanceByExample(CPicture& picture, ExampleSet set, QWidget* parent);

private:
    static constexpr int kVariantCount = 9;
    static constexpr int kMiddle = kVariantCount / 2;

    struct Applied {
        CPicture picture;
        CPicture preview;
    };

    void SetUpPreviews();
    void SetUpVariants();
    void SetUpTabs();

    void EnterTab(int index);
    void SelectRegion(QPoint previewPoint);
    void ShowVariants();

    /// Owns all that it needs, so that any thread can run it.
    std::function<Applied(const imaging::Progress&)> ChoiceWork() const;
    void StartApplying();
    void FinishApplying();
    void ShowApplied(Applied applied);
    void ShowProgress(int percent);

    std::unique_ptr<Ui::EnhanceByExampleDialog> m_ui;
    std::array<CPicPreviewCtrl*, kVariantCount> m_variants{};
    ExampleSet m_set;
    CPicture& m_picture;
    CPicture m_base; ///< the picture as it was when the tab was entered
    imaging::VariantKind m_kind{};
    int m_rung = 0; ///< of the middle variant
    QSize m_previewSize;
    QRect m_region;
    LatestJob m_applying;
    QElapsedTimer m_applyingTime;
};

} // namespace tessaly
