#pragma once

#include "printing/core/print_font.h"
#include "shared/database/data_field.h"
#include "shared/geometry/page_fractions.h"

#include <variant>
#include <vector>

namespace tessaly {

/// A text's own font, whose height is in points. The other members are only carried from file to file.
struct LayoutFont {
    PrintFont face;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;

    bool operator==(const LayoutFont&) const = default;
};

struct CCPTextObj {
    QString text;
    bool usePrintFont = true; ///< in place of `font`
    LayoutFont font;

    /// The one that it is drawn in. A job that prints a custom layout always has the default print font.
    PrintFont Font() const { return usePrintFont ? DefaultPrintFont() : font.face; }

    bool operator==(const CCPTextObj&) const = default;
};

struct CCPStaticTextObj : CCPTextObj {};

/// Shows a data field of the printed picture. Its own text is the field's name at the time it was made.
struct CCPDBTextObj : CCPTextObj {
    DataFieldId field = DataFieldId::Name;
};

struct CCPPicObj {};

/// One thing on a custom page. Its rectangle is in fractions of the printable area.
struct CCPLayoutObj {
    PageFractions rect;
    std::variant<CCPPicObj, CCPStaticTextObj, CCPDBTextObj> content;

    bool IsPictureObject() const { return std::holds_alternative<CCPPicObj>(content); }

    /// Null for the picture.
    CCPTextObj* AsText();
    const CCPTextObj* AsText() const;
};

/// In drawing order.
using LayoutObjects = std::vector<CCPLayoutObj>;

/// The picture above a line for each field that has a name in `fieldNames`: all nine, or none.
LayoutObjects DefaultLayout(double printableInches, const QStringList& fieldNames);

} // namespace tessaly
