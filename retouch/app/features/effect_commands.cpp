// The effects of the Image menu.

#include "platform/imaging/effects.h"
#include "resources/menus/retouch.h"
#include "resources/strings/retouch.h"
#include "retouch/app/features/features.h"
#include "retouch/effects/apply_effect.h"
#include "retouch/effects/by_example/by_example_dialogs.h"
#include "retouch/effects/pixels/mappings.h"
#include "retouch/effects/red_eye/red_eye_dialog.h"
#include "retouch/effects/vignette/vignette_dialog.h"
#include "retouch/view/pic_view.h"
#include "shared/support/resource_library.h"

#include <QScopeGuard>

namespace tessaly {
namespace {

using imaging::Bitmap;
using imaging::CylinderMode;
using imaging::Progress;

PictureOperation Applying(const Effect& effect)
{
    return
        [=](CPicture& picture, const Progress& progress) { return ApplyEffect(picture, effect, progress); };
}

PictureOperation Bending(CylinderMode mode)
{
    return Applying(
        [=](const Bitmap& bitmap, const Progress& progress) { return Cylinder(bitmap, mode, progress); });
}

/// The window shows each choice, but the document changes only with OK.
template <typename Dialog>
void EnhanceByExample(CMainFrame& frame, StringId name)
{
    CPicDoc& doc = frame.Document();
    CPicture working = doc.Picture();
    Dialog dialog(working, &frame);
    QObject::connect(&dialog, &Dialog::PictureChanged, &frame, [&] { frame.View().SetPicture(working); });
    const auto showDocument = qScopeGuard([&] { frame.View().SetPicture(doc.Picture()); });
    if (dialog.exec() == QDialog::Accepted)
        doc.Commit(LoadString(name), working);
}

void AddVignette(CMainFrame& frame)
{
    CDlgVignette dialog(frame.Document().Picture(), &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto vignette = [options = dialog.Options()](const Bitmap& bitmap, const Progress& progress) {
        return Vignette(bitmap, options, progress);
    };
    frame.Document().Edit(ids::VignetteEdit, Applying(vignette));
}

void RemoveRedEye(CMainFrame& frame)
{
    CDlgRemoveRedEye dialog(frame.Document().Picture(), &frame);
    if (dialog.exec() == QDialog::Accepted && dialog.HasEyes())
        frame.Document().Edit(ids::RedEyeEdit,
                              [&](CPicture& picture, const Progress&) { return dialog.ApplyEyes(picture); });
}

} // namespace

void BindEffectCommands(CMainFrame& frame)
{
    namespace menu = menus::retouch;

    BindPictureCommand(frame, menu::AdjustByExample,
                       [&] { EnhanceByExample<CDlgAdjustByExample>(frame, ids::AdjustEdit); });
    BindPictureCommand(frame, menu::EffectsByExample,
                       [&] { EnhanceByExample<CDlgSpecialEffectsByExample>(frame, ids::SpecialEffectEdit); });
    BindPictureCommand(frame, menu::RemoveRedEye, [&] { RemoveRedEye(frame); });
    BindPictureCommand(frame, menu::Vignette, [&] { AddVignette(frame); });
    BindEdit(frame, menu::Invert, ids::InvertEdit, Applying(imaging::Invert));
    BindEdit(frame, menu::MapToSphere, ids::SphereEdit, Applying(imaging::Sphere));
    BindEdit(frame, menu::CylinderHorizontal, ids::CylinderEdit, Bending(CylinderMode::Horizontal));
    BindEdit(frame, menu::CylinderVertical, ids::CylinderEdit, Bending(CylinderMode::Vertical));
    BindEdit(frame, menu::CylinderBoth, ids::CylinderEdit, Bending(CylinderMode::Both));
}

} // namespace tessaly
