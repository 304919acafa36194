// Size, orientation and depth of the picture.

#include "platform/base/memory.h"
#include "resources/menus/retouch.h"
#include "resources/strings/general.h"
#include "resources/strings/retouch.h"
#include "retouch/app/features/features.h"
#include "retouch/dialogs/crop_dialog.h"
#include "retouch/dialogs/image_properties_dialog.h"
#include "retouch/dialogs/resize_dialog.h"
#include "shared/support/messages.h"

namespace tessaly {
namespace {

using imaging::Progress;

void Resize(CMainFrame& frame)
{
    CPicDoc& doc = frame.Document();
    CDlgResize dialog(doc.Picture().GetDimensions(), &frame);
    if (dialog.exec() != QDialog::Accepted || dialog.NewSize() == doc.Picture().GetDimensions())
        return;
    const QSize size = dialog.NewSize();
    if (!HasEnoughMemory(qint64{size.width()} * size.height() * qint64{sizeof(QRgb)}))
        return ReportMessage(ids::OutOfMemory);
    doc.Edit(ids::ResizeEdit, [size](CPicture& picture, const Progress& progress) {
        return picture.ResizeInto(size, Resampling::Smooth, nullptr, progress);
    });
}

void Crop(CMainFrame& frame)
{
    CPicDoc& doc = frame.Document();
    CDlgCrop dialog(doc.Picture(), &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QRect rect = dialog.CropRect();
    if (!rect.isEmpty() && rect.size() != doc.Picture().GetDimensions())
        doc.Edit(ids::CropEdit, [rect](CPicture& picture, const Progress&) { return picture.Crop(rect); });
}

void ShowProperties(CMainFrame& frame)
{
    const CPicDoc& doc = frame.Document();
    CDlgImageProperties(doc.Picture().GetDimensions(), doc.Info(), doc.Origin(), &frame).exec();
}

PictureOperation Flipping(imaging::FlipDirection direction)
{
    return [=](CPicture& picture, const Progress& progress) { return picture.Flip(direction, progress); };
}

PictureOperation Rotating(int degrees)
{
    return [=](CPicture& picture, const Progress& progress) { return picture.Rotate(degrees, progress); };
}

} // namespace

void BindImageCommands(CMainFrame& frame)
{
    namespace menu = menus::retouch;

    BindPictureCommand(frame, menu::Resize, [&] { Resize(frame); });
    BindPictureCommand(frame, menu::Crop, [&] { Crop(frame); });
    BindPictureCommand(frame, menu::Properties, [&] { ShowProperties(frame); });
    BindEdit(frame, menu::FlipLeftRight, ids::FlipEdit, Flipping(imaging::FlipDirection::LeftRight));
    BindEdit(frame, menu::FlipTopBottom, ids::FlipEdit, Flipping(imaging::FlipDirection::TopBottom));
    BindEdit(frame, menu::RotateCounterclockwise, ids::RotateEdit, Rotating(-90));
    BindEdit(frame, menu::RotateClockwise, ids::RotateEdit, Rotating(90));
    BindEdit(frame, menu::Rotate180, ids::RotateEdit, Rotating(180));
    BindEdit(frame, menu::Grayscale, ids::GrayscaleEdit, &CPicture::ConvertToGrayscale, SaveDepth::OfResult);
}

} // namespace tessaly
