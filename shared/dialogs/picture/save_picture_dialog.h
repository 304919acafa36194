#pragma once

#include "shared/dialogs/picture/extended_file_dialog.h"
#include "shared/dialogs/picture/save_choice.h"
#include "shared/picture/format_table.h"

#include <memory>

namespace tessaly {

namespace Ui {
class SaveOptionsPanel;
}

/// The file dialog that also asks for the format, the colour depth and the compression factor.
class CImgSaveFileDialog : public ExtendedFileDialog {
    Q_OBJECT

public:
    CImgSaveFileDialog(CPicture picture, PictureSaveChoice start, QWidget* parent = nullptr);
    ~CImgSaveFileDialog() override;

    PictureSaveChoice Choice() const;
    /// Whether the dialog was rejected in favour of Web Save.
    bool WantsWebSave() const { return m_wantsWebSave; }

    void accept() override;

private:
    const PicFormatEntry& CurrentType() const;
    void AddOptionRows();
    void SelectStartFile();
    void OnTypeChange();
    void ShowTypeOptions();

    std::unique_ptr<Ui::SaveOptionsPanel> m_ui;
    std::vector<PicFormatEntry> m_types = SavableFormats();
    CPicture m_picture;
    PictureSaveChoice m_start;
    bool m_wantsWebSave = false;
};

/// How the picture was stored so far, without a path. Decodes the picture; nothing when that fails.
std::optional<PictureSaveChoice> GetPictureSaveDefaults(CPicture& picture);

/// Asks in the save dialog or, at the user's wish, in Web Save. Nothing after Cancel. Writes no file.
std::optional<PictureSaveChoice> DoSavePictureDialog(CPicture picture, const PictureSaveChoice& start,
                                                     QWidget* parent = nullptr);

} // namespace tessaly
