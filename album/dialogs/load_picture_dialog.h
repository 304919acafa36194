#pragma once

#include "shared/dialogs/picture/pic_dialog.h"
#include "shared/picture/picture.h"

#include <memory>

namespace Ui {
class LoadPictureDialog;
}

namespace tessaly {

/// Closing the dialog is "No to All".
enum class LoadPictureAnswer : int { NoToAll = QDialog::Rejected, Yes = QDialog::Accepted, YesToAll, No };

enum class Rotation { NotAllowed, Allowed };

struct LoadPictureFields {
    int angle = 0; ///< clockwise, from -180 to 180 degrees
    QString name;
    QString description;

    bool operator==(const LoadPictureFields&) const = default;
};

/// Asks whether to load one picture that a camera or a plug-in offers, and lets it be turned and named.
class CDlgLoadPicture : public CPicDialog {
    Q_OBJECT

public:
    CDlgLoadPicture(CPicture picture, int number, Rotation rotation, QWidget* parent = nullptr);
    CDlgLoadPicture(CPicture picture, const QString& heading, Rotation rotation, QWidget* parent = nullptr);
    ~CDlgLoadPicture() override;

    void SetFields(bool shown, const QString& name, const QString& description);
    bool AreFieldsShown() const;
    /// The texts are the edited ones only after Yes or Yes to All.
    const LoadPictureFields& GetFields() const { return m_fields; }
    void SetQuestion(const QString& text);
    /// An empty text keeps the caption.
    void SetCaption(const QString& text);

    LoadPictureAnswer DoModal();

private:
    void ShowFields(bool shown);
    void Turn(int degrees);
    void ShowPreview();
    void Answer(LoadPictureAnswer answer);

    std::unique_ptr<Ui::LoadPictureDialog> m_ui;
    CPicture m_picture;
    LoadPictureFields m_fields;
};

} // namespace tessaly
