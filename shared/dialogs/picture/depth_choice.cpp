#include "shared/dialogs/picture/depth_choice.h"

#include "resources/strings/picture_dialogs.h"
#include "shared/support/resource_library.h"

#include <QComboBox>

namespace tessaly {
namespace {

constexpr int kGrayscaleDepth = 8;
constexpr int kTrueColorDepth = 24;

QString DepthText(imaging::Format format, int depth)
{
    constexpr std::array<StringId, kPicDepths.size()> kTexts{
        ids::SaveDepth1,  ids::SaveDepth2,  ids::SaveDepth3, ids::SaveDepth4,
        ids::SaveDepth5,  ids::SaveDepth6,  ids::SaveDepth7, ids::SaveDepth8,
        ids::SaveDepth16, ids::SaveDepth24, ids::SaveDepth32};
    const bool grayscale = depth == kGrayscaleDepth && IsQualityFormat(format);
    return LoadString(grayscale ? ids::SaveDepthGrayscale : kTexts.at(DepthToIndex(depth)));
}

int NearestDepth(const QList<int>& depths, int asked)
{
    const auto found = std::ranges::lower_bound(depths, DepthToIndex(asked) < 0 ? kTrueColorDepth : asked);
    return found != depths.end() ? *found : depths.last();
}

} // namespace

void FillDepthCombo(QComboBox& combo, const PicFormatEntry& type, int bitsPerPixel)
{
    combo.clear();
    for (const int depth : type.saveDepths)
        combo.addItem(DepthText(type.format, depth), depth);
    combo.setCurrentIndex(combo.findData(NearestDepth(type.saveDepths, bitsPerPixel)));
}

} // namespace tessaly
