#include "printing/layout/layout_objects.h"

namespace tessaly {
namespace {

constexpr double kLineInches = 0.2;
constexpr double kGapInches = 0.1;
constexpr double kLeastPictureShare = 1.0 / 3;
constexpr double kFieldLeft = 0.1;
constexpr double kFieldRight = 0.9;

/// The last line ends exactly at the page's bottom, give or take rounding.
constexpr double kTolerance = 1e-9;

} // namespace

const CCPTextObj* CCPLayoutObj::AsText() const
{
    if (const auto* text = std::get_if<CCPStaticTextObj>(&content))
        return text;
    return std::get_if<CCPDBTextObj>(&content);
}

CCPTextObj* CCPLayoutObj::AsText()
{
    return const_cast<CCPTextObj*>(std::as_const(*this).AsText());
}

LayoutObjects DefaultLayout(double printableInches, const QStringList& fieldNames)
{
    const double line = kLineInches / printableInches;
    const double gap = kGapInches / printableInches;
    const int fieldCount = printableInches > 0 ? static_cast<int>(fieldNames.size()) : 0;
    const double pictureBottom = fieldCount ? std::max(kLeastPictureShare, 1 - fieldCount * (line + gap)) : 1;

    LayoutObjects objects{{{.left = 0, .right = 1, .top = 0, .bottom = pictureBottom}, CCPPicObj{}}};
    for (int field = 0; field < fieldCount; ++field) {
        const double top = pictureBottom + gap + field * (line + gap);
        if (top + line > 1 + kTolerance)
            break;
        CCPDBTextObj text;
        text.text = fieldNames[field];
        text.field = static_cast<DataFieldId>(field);
        objects.push_back({{kFieldLeft, kFieldRight, top, std::min(1.0, top + line)}, text});
    }
    return objects;
}

} // namespace tessaly
