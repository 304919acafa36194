#include "plugins/netpublish/web_style.h"

#include "plugins/netpublish/strings.h"
#include "shared/support/resource_library.h"

#include <array>

namespace tessaly {
namespace {

using namespace plugin_ids;

/// The table keeps colours as the pages' 0x00BBGGRR values, as they have always been stored.
constexpr QRgb FromColorRef(std::uint32_t colorRef)
{
    return qRgb(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

constexpr QRgb kBlack = FromColorRef(0x000000);

QString Art(const QString& name)
{
    return "netpublish/" + name;
}

WebStyle Row(StringId nameId, const QString& slug, FrameKind frame, bool bold)
{
    return {.nameId = nameId,
            .preview = Art("preview-" + slug),
            .background = Art("background-" + slug),
            .prevButton = Art("button-previous"),
            .nextButton = Art("button-next"),
            .indexButton = Art("button-index"),
            .frameKind = frame,
            .boldText = bold,
            .textColor = kBlack};
}

std::array<WebStyle, kWebStyleCount> MakeTable()
{
    std::array<WebStyle, kWebStyleCount> table{
        Row(StyleTexturedPaper, "paper", FrameKind::Plain, false),
        Row(StylePhotographAlbum, "album", FrameKind::PhotoCorners, false),
        Row(StyleCorkBoard, "cork", FrameKind::Pinned, true),
        Row(StyleWoodenDesktop, "desk", FrameKind::Plain, true),
        Row(StyleJellyBeans, "beans", FrameKind::Plain, true),
        Row(StyleMetalPlate, "metal", FrameKind::Plain, true),
        Row(StylePawPrints, "paws", FrameKind::Plain, false),
        Row(StyleRaindrops, "rain", FrameKind::Plain, true),
        Row(StyleWhiteBrickWall, "brick", FrameKind::Plain, false),
        Row(StyleCloudySky, "sky", FrameKind::Plain, false),
        Row(StyleStarryNight, "stars", FrameKind::Plain, false),
    };
    table[1].pageWidth = 500;
    table[2].decoration = Art("decoration-cork");
    table[3].decoration = Art("decoration-desk");
    table[3].prevButton = Art("button-desk-previous");
    table[3].nextButton = Art("button-desk-next");
    table[3].indexButton = Art("button-desk-index");
    table[4].decoration = Art("decoration-beans");
    table[10].textColor = FromColorRef(0xFFFFFF);
    table[10].linkColor = FromColorRef(0xB56ABD);
    table[10].visitedLinkColor = FromColorRef(0xFFB188);
    return table;
}

bool IsRow(int index)
{
    return index >= 0 && index < kWebStyleCount;
}

} // namespace

const WebStyle& GetWebStyle(int index)
{
    static const std::array<WebStyle, kWebStyleCount> table = MakeTable();
    return table.at(IsRow(index) ? index : 0);
}

QString GetStyleName(int index)
{
    return IsRow(index) ? LoadString(GetWebStyle(index).nameId) : QString();
}

QString GetStylePreview(int index)
{
    return IsRow(index) ? GetWebStyle(index).preview : QString();
}

QString ColorToHtml(QRgb color)
{
    return QString("#%1").arg(color & 0xFFFFFF, 6, 16, QChar('0')).toUpper();
}

} // namespace tessaly
