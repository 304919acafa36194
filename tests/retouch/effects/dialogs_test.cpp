#include "platform/imaging/depth.h"
#include "retouch/effects/apply_effect.h"
#include "retouch/effects/by_example/by_example_dialogs.h"
#include "retouch/effects/red_eye/red_eye_dialog.h"
#include "retouch/effects/vignette/vignette_dialog.h"
#include "shared/dialogs/picture/pic_preview_ctrl.h"
#include "shared/support/profile.h"
#include "tests/kit/kit.h"
#include "tests/kit/pictures/pictures.h"

#include <QRadioButton>
#include <QSlider>
#include <QTabBar>

namespace tessaly {
namespace {

using namespace testkit;

constexpr QRgb kBrown = qRgb(200, 100, 50);

QRgb ColorOf(const CPicture& picture, QPoint point = {})
{
    return picture.ToImage().pixel(point);
}

CPicPreviewCtrl& Variant(const QDialog& dialog, int index)
{
    return Child<CPicPreviewCtrl>(dialog, qPrintable(QString("variant%1").arg(index)));
}

void Click(CPicPreviewCtrl& control, QPoint point = {20, 20})
{
    QTest::mouseClick(control.viewport(), Qt::LeftButton, {}, point);
}

QTabBar& Tabs(const QDialog& dialog)
{
    return Child<QTabBar>(dialog, "tabs");
}

TEST(ByExample, AChoiceBecomesTheMiddleAndLaterTabsBuildOnIt)
{
    CPicture picture(SolidBitmap({300, 200}, kBrown));
    CDlgAdjustByExample dialog(picture);
    dialog.show();
    Tabs(dialog).setCurrentIndex(4);
    EXPECT_EQ(ColorOf(Variant(dialog, 4).Picture()), kBrown);
    EXPECT_EQ(ColorOf(Variant(dialog, 8).Picture()), qRgb(232, 92, 46));

    Click(Variant(dialog, 8));
    EXPECT_EQ(ColorOf(Variant(dialog, 0).Picture()), kBrown);
    EXPECT_TRUE(WaitUntil([&] { return ColorOf(picture) == qRgb(232, 92, 46); }));
    EXPECT_EQ(ColorOf(Child<CPicPreviewCtrl>(dialog, "modified").Picture()), qRgb(232, 92, 46));
    EXPECT_EQ(ColorOf(Child<CPicPreviewCtrl>(dialog, "original").Picture()), kBrown);

    // Neither a new tab nor OK may overtake the work in the background.
    Click(Variant(dialog, 5));
    Tabs(dialog).setCurrentIndex(6);
    EXPECT_EQ(ColorOf(Variant(dialog, 4).Picture()), qRgb(240, 90, 45));
    Click(Variant(dialog, 8));
    Press(dialog);
    EXPECT_EQ(ColorOf(picture), qRgb(221, 83, 52));
    EXPECT_EQ(Profile().FindInt("AdjustByExample", "DefaultTabIndex"), 6);
    EXPECT_EQ(Tabs(CDlgAdjustByExample(picture)).currentIndex(), 6);
}

TEST(ByExample, WhatCannotBeChosenIsLeftOut)
{
    Profile().WriteInt("SpecialFXByExample", "DefaultTabIndex", 4);
    CPicture picture(imaging::ConvertDepth(PhotoBitmap({40, 30}), 1));
    EXPECT_EQ(Tabs(CDlgAdjustByExample(picture)).count(), 2);
    const CDlgSpecialEffectsByExample dialog(picture);
    EXPECT_EQ(Tabs(dialog).count(), 4);
    EXPECT_EQ(Tabs(dialog).currentIndex(), 0);
    EXPECT_FALSE(Variant(dialog, 3).isEnabled());
    EXPECT_TRUE(Variant(dialog, 5).isEnabled());
}

TEST(ByExample, TheVariantsShowThePickedRegionAtFullScale)
{
    CPicture picture(PhotoBitmap({480, 360}));
    CDlgAdjustByExample dialog(picture);
    dialog.show();
    QRect region(QPoint(), Variant(dialog, 4).viewport()->size());
    region.moveTopLeft({240 - region.width() / 2, 180 - region.height() / 2});
    EXPECT_TRUE(PixelsMatch(Variant(dialog, 4).Picture().ToImage(), picture.ToImage().copy(region)));

    Click(Child<CPicPreviewCtrl>(dialog, "original"), {235, 3});
    region.moveTopRight({479, 0});
    EXPECT_TRUE(PixelsMatch(Variant(dialog, 4).Picture().ToImage(), picture.ToImage().copy(region)));
}

TEST(ApplyEffect, AFailureIsReportedAndChangesNothing)
{
    CPicture picture(SolidBitmap({3, 2}, kBrown));
    EXPECT_FALSE(ApplyEffect(picture, [](const auto&...) -> imaging::Bitmap {
        throw imaging::Failure(imaging::Status::NoMemory);
    }));
    EXPECT_EQ(ColorOf(picture), kBrown);
    EXPECT_NE(TakeMessages(), "");
}

TEST(VignetteDialog, PreviewsAndRemembersItsSettings)
{
    Profile().WriteInt("Vignette", "FadePrecentage", 150);
    Profile().WriteInt("Vignette", "FillColor", 0x0000FF);
    CDlgVignette dialog(CPicture(SolidBitmap({60, 40}, kBrown)));
    const CPicture& preview = Child<CPicPreviewCtrl>(dialog, "preview").Picture();
    EXPECT_EQ(dialog.Options().fade, 35);
    EXPECT_EQ(ColorOf(preview), qRgb(255, 0, 0));

    Child<QRadioButton>(dialog, "rectangular").click();
    Child<QSlider>(dialog, "fade").setValue(0);
    EXPECT_EQ(ColorOf(preview), kBrown);
    Press(dialog);
    EXPECT_EQ(Profile().FindInt("Vignette", "FadePrecentage"), 0);
    EXPECT_EQ(Profile().FindInt("Vignette", "Style"), 1);
    EXPECT_EQ(Profile().FindInt("Vignette", "FillColor"), 0x0000FF);
}

TEST(RedEyeDialog, AnEyeMovesUntilItIsKept)
{
    constexpr QRgb kRed = qRgb(200, 40, 40);
    Profile().WriteInt("RedEye", "EyeDiameter", 101);
    CPicture picture(SolidBitmap({120, 120}, kRed));
    CDlgRemoveRedEye dialog(picture);
    dialog.show();
    auto& preview = Child<CPicPreviewCtrl>(dialog, "preview");
    const auto pick = [&](QPoint point) { Click(preview, point - preview.ScrollPosition()); };

    pick({20, 20});
    pick({100, 100});
    pick({-5, 20});
    Child<QPushButton>(dialog, "nextEye").click();
    pick({50, 50});
    Child<QSlider>(dialog, "eyeColor").setValue(100);
    Press(dialog);
    EXPECT_EQ(ColorOf(picture, {100, 100}), kRed);

    ASSERT_TRUE(dialog.HasEyes() && dialog.ApplyEyes(picture));
    EXPECT_EQ(ColorOf(picture, {20, 20}), kRed);
    EXPECT_EQ(ColorOf(picture, {100, 100}), qRgb(50, 10, 10));
    EXPECT_EQ(ColorOf(picture, {50, 50}), qRgb(50, 40, 49));
    EXPECT_TRUE(PixelsMatch(preview.Picture().ToImage(), picture.ToImage()));
    EXPECT_EQ(Profile().FindInt("RedEye", "EyeDiameter"), 8);
    EXPECT_EQ(Profile().FindInt("RedEye", "EyeColor"), 100);
}

} // namespace
} // namespace tessaly
