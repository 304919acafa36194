#pragma once

#include "printing/core/draw_picture.h"
#include "shared/database/data_field.h"

namespace tessaly {

/// A text for each data field, in the order of their ids.
using FieldTexts = std::array<QString, kDataFieldCount>;

/// A page that the user has arranged, as printing sees it. `page` is the printable area, in dots.
class CustomLayout {
public:
    virtual ~CustomLayout() = default;

    /// The largest room that a picture gets, so that it can be decoded beforehand; empty when there is none.
    virtual QSize PictureSize(const QRect& page) const = 0;
    /// `fields` is null for a picture that has none.
    virtual void DrawLayout(QPainter& painter, const QRect& page, const PrintImage& picture,
                            const FieldTexts* fields) const = 0;
};

} // namespace tessaly
