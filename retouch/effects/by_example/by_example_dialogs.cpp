#include "retouch/effects/by_example/by_example_dialogs.h"

#include "resources/strings/by_example.h"

namespace tessaly {
namespace {

using enum imaging::VariantKind;

constexpr HelpTopic kAdjustByExampleTopic{17761};
constexpr HelpTopic kSpecialEffectsByExampleTopic{17762};

ExampleSet Adjustments()
{
    return {.title = ids::AdjustByExampleTitle,
            .help = kAdjustByExampleTopic,
            .profileSection = "AdjustByExample",
            .tabs = {
                {ids::BrightnessTab, ids::BrightnessTip, Brightness},
                {ids::ContrastTab, ids::ContrastTip, Contrast},
                {ids::FocusTab, ids::FocusTip, Focus},
                {ids::ExposureTab, ids::ExposureTip, Exposure},
                {ids::RedTab, ids::RedTip, RedShift},
                {ids::GreenTab, ids::GreenTip, GreenShift},
                {ids::BlueTab, ids::BlueTip, BlueShift},
            }};
}

ExampleSet SpecialEffects()
{
    return {.title = ids::SpecialEffectsByExampleTitle,
            .help = kSpecialEffectsByExampleTopic,
            .profileSection = "SpecialFXByExample",
            .tabs = {
                {ids::MosaicTab, ids::MosaicTip, Mosaic},
                {ids::ImpressionistTab, ids::ImpressionistTip, Impressionist},
                {ids::WatercolorTab, ids::WatercolorTip, Watercolor},
                {ids::EmbossTab, ids::EmbossTip, Emboss},
                {ids::PosterizeTab, ids::PosterizeTip, Posterize},
            }};
}

} // namespace

CDlgAdjustByExample::CDlgAdjustByExample(CPicture& picture, QWidget* parent)
    : CDlgEnhanceByExample(picture, Adjustments(), parent)
{
}

CDlgSpecialEffectsByExample::CDlgSpecialEffectsByExample(CPicture& picture, QWidget* parent)
    : CDlgEnhanceByExample(picture, SpecialEffects(), parent)
{
}

} // namespace tessaly
