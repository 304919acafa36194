#pragma once

#include <QDialog>

namespace tessaly {

class CPicButton;
class CPicture;

/// Base of the dialogs that show pictures. The picture controls inside it, however deep, ask it what to show
/// and tell it what the user does. Points are in the control's client coordinates.
class CPicDialog : public QDialog {
    Q_OBJECT

public:
    /// Without a parent it opens over the window that the user is working in.
    explicit CPicDialog(QWidget* parent = nullptr);

    /// Decoded. Null leaves the control to the picture that it was given itself.
    virtual const CPicture* GetPicture(const CPicButton& control) const;
    /// A click on a preview control that has no mode switched on.
    virtual void OnPictureClicked(CPicButton& control, QPoint point);
    /// The user has put a preview control's marker here.
    virtual void OnPointPicked(CPicButton& control, QPoint point);
};

} // namespace tessaly
