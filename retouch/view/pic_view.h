#pragma once

#include "retouch/document/pic_doc.h"
#include "shared/dialogs/picture/pic_preview_ctrl.h"

namespace tessaly {

/// Shows the document's picture, centred, at a whole-number zoom. A large one can be dragged about.
class CPicView : public CPicPreviewCtrl {
    Q_OBJECT

public:
    explicit CPicView(const CPicDoc& doc, QWidget* parent = nullptr);

    void ZoomTo(Zoom zoom);
    QSize ZoomedSize() const;

signals:
    void ZoomChanged();
    /// The first file of a drop. The program that it comes from is still waiting for the drop's answer.
    void FileDropped(const QString& path);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ShowPicture();

    const CPicDoc& m_doc;
};

} // namespace tessaly
