#pragma once

#include "shared/dialogs/picture/extended_file_dialog.h"

#include <memory>
#include <optional>

namespace tessaly {

namespace Ui {
class OpenPreviewPanel;
class OpenStoragePanel;
} // namespace Ui

struct PictureStorageChoice {
    bool storeCopy = false;
    bool storeThumbnail = false;
};

struct OpenPictureOptions {
    bool preview = false;
    /// Without it the dialog does not show these check boxes.
    std::optional<PictureStorageChoice> storage;
};

/// The file dialog for picture files, with a preview. A single file is accepted only if it can be previewed.
class CImgOpenFileDialog : public ExtendedFileDialog {
    Q_OBJECT

public:
    /// `mode` is ExistingFile or ExistingFiles.
    CImgOpenFileDialog(const OpenPictureOptions& options, FileMode mode, QWidget* parent = nullptr);
    ~CImgOpenFileDialog() override;

    OpenPictureOptions Options() const;
    /// Every file named, whether or not the list shows it.
    QStringList ChosenFiles() const;

    void accept() override;

private:
    void SetCurrentFile(const QString& path);
    void UpdatePreview();

    std::unique_ptr<Ui::OpenPreviewPanel> m_preview;
    std::unique_ptr<Ui::OpenStoragePanel> m_storage;
    QString m_currentFile;
};

/// The files that the user chose. None after Cancel, which leaves `options` as they were.
QStringList DoOpenPicturesDialog(OpenPictureOptions& options, QWidget* parent = nullptr);

} // namespace tessaly
