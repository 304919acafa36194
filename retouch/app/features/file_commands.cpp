#include "resources/menus/common.h"
#include "resources/menus/retouch.h"
#include "resources/strings/picture.h"
#include "resources/strings/retouch.h"
#include "retouch/app/features/features.h"
#include "retouch/app/saving.h"
#include "retouch/view/pic_view.h"
#include "shared/automation/deferred_calls.h"
#include "shared/dialogs/associate/associate_dialog.h"
#include "shared/dialogs/picture/open_picture_dialog.h"
#include "shared/picture/format_table.h"
#include "shared/picture/imaging_error.h"
#include "shared/support/background_work.h"
#include "shared/support/mail.h"
#include "shared/support/message_box.h"
#include "shared/support/profile.h"
#include "shared/support/resource_library.h"
#include "shared/transfer/picture_files.h"

namespace tessaly {
namespace {

constexpr char kSettings[] = "Settings";
constexpr char kShowPreview[] = "ShowPreview";

void Open(CMainFrame& frame)
{
    CImgOpenFileDialog dialog({.preview = Profile().GetBool(kSettings, kShowPreview, false)},
                              QFileDialog::ExistingFile, &frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Profile().WriteInt(kSettings, kShowPreview, dialog.Options().preview);
    if (SaveModified(frame))
        frame.Document().OpenFile(dialog.selectedFiles().first());
}

void OpenDroppedFile(CMainFrame& frame, const QString& path)
{
    frame.BringToFront();
    if (SaveModified(frame))
        frame.Document().OpenFile(path, CPicDoc::ViewZoom::Keep);
}

void Revert(CPicDoc& doc)
{
    if (Ask({.text = LoadString(ids::LoseAllChanges)}) == QMessageBox::Yes)
        doc.Revert();
}

QString AttachmentName(const CPicDoc& doc)
{
    if (doc.Origin().IsFromFile())
        return QFileInfo(doc.Origin().file.path).completeBaseName();
    return doc.Info().name.section(QRegularExpression(R"([#%;/\\])"), 0, 0);
}

/// As it is now, saved or not.
void SendPicture(const CPicDoc& doc)
{
    SaveOptions options = doc.Info().options;
    if (!CanSaveFormatDepth(options.format, options.bitsPerPixel))
        options = {.format = imaging::Format::Bmp};

    CPicture picture = doc.Picture();
    CPicture encoded;
    if (!RunInBackground([&] { return picture.StoreWithOptions(encoded, options); }))
        return ReportImagingError(picture.LastResult(), ids::ErrorCompressingImage);
    if (const auto file = FileOfPicture(encoded, AttachmentName(doc)))
        SendMail({.attachments = {*file}});
}

} // namespace

void BindFileCommands(CMainFrame& frame)
{
    namespace menu = menus::retouch;
    CPicDoc& doc = frame.Document();
    CommandSet& commands = frame.Commands();

    commands.Bind(menu::Open, [&] { Open(frame); });
    BindPictureCommand(frame, menu::Save, [&] { DoFileSave(frame); });
    BindPictureCommand(frame, menu::SaveAs, [&] { DoFileSaveAs(frame); });
    commands.Bind(
        menu::Revert, [&] { Revert(doc); }, [&] { return doc.CanRevert(); });
    commands.Bind(
        menu::SendMail, [&] { SendPicture(doc); }, [&] { return doc.HasPicture() && IsMapiAvailable(); });
    commands.Bind(menu::Associations, [&] { CDlgAssociate(&frame).exec(); });
    commands.Bind(menus::common::Exit, [&] { frame.close(); });

    QObject::connect(&frame.View(), &CPicView::FileDropped, &frame,
                     [&, drops = std::make_shared<DeferredCalls>()](const QString& path) {
                         drops->Post([&frame, path] { OpenDroppedFile(frame, path); });
                     });
}

} // namespace tessaly
