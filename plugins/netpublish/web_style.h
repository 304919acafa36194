#pragma once

#include "resources/string_table.h"

#include <QRgb>
#include <QString>

#include <optional>

namespace tessaly {

/// How a large picture is framed when borders are on.
enum class FrameKind { None = 0, Plain = 1, PhotoCorners = 2, Pinned = 3 };

/// One look of the published pages. Pictures are drawings of the plug-in, "netpublish/<name>"; an empty
/// name is none. A colour that is not given is not written.
struct WebStyle {
    StringId nameId = StringId::None;
    QString preview;    ///< beside the Style page
    QString background; ///< the pages' tiled background
    QString prevButton;
    QString nextButton;
    QString indexButton;
    QString decoration; ///< under the last element of each page, and in a spare table cell
    FrameKind frameKind = FrameKind::Plain;
    int pageWidth = 0; ///< of the page's column; 0 = the default
    bool boldText = false;
    std::optional<QRgb> textColor;
    std::optional<QRgb> linkColor;
    std::optional<QRgb> visitedLinkColor;
};

inline constexpr int kWebStyleCount = 11;
/// The value of the custom style, which the settings hold.
inline constexpr int kCustomStyle = -1;

/// Row 0 to 10 of the table.
const WebStyle& GetWebStyle(int index);
/// Empty outside 0 to 10.
QString GetStyleName(int index);
/// Empty outside 0 to 10.
QString GetStylePreview(int index);

/// "#RRGGBB".
QString ColorToHtml(QRgb color);

} // namespace tessaly
