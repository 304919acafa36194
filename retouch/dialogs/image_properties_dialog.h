#pragma once

#include "retouch/document/image_info.h"

#include <QDialog>

namespace tessaly {

/// Tells where the picture is stored, and how.
class CDlgImageProperties : public QDialog {
    Q_OBJECT

public:
    CDlgImageProperties(QSize size, const CImageInfo& info, const PictureOrigin& origin,
                        QWidget* parent = nullptr);
};

} // namespace tessaly
