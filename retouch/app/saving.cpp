#include "retouch/app/saving.h"

#include "resources/strings/retouch.h"
#include "shared/dialogs/picture/save_picture_dialog.h"
#include "shared/support/file_names.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

QString ProposedPath(const CPicDoc& doc)
{
    if (doc.Origin().IsFromFile())
        return doc.Origin().file.path;
    const QString extension = GetFormatExtension(doc.Info().options.format).toLower();
    const QString suffix = extension.isEmpty() ? extension : '.' + extension;
    return MakeFileName(doc.Info().name, '-', kMaxFileNameBytes - static_cast<int>(suffix.size())) + suffix;
}

} // namespace

bool DoFileSave(CMainFrame& frame)
{
    CPicDoc& doc = frame.Document();
    return doc.CanSaveInPlace() ? doc.Save() : DoFileSaveAs(frame);
}

bool DoFileSaveAs(CMainFrame& frame)
{
    CPicDoc& doc = frame.Document();
    const PictureSaveChoice start{.path = ProposedPath(doc),
                                  .options = doc.Info().options,
                                  .dither = doc.Info().conversion.dither,
                                  .optimalPalette = !doc.Info().conversion.uniformPalette};
    const auto choice = DoSavePictureDialog(doc.Picture(), start, &frame);
    return choice && doc.SaveAs(choice->path, choice->options, choice->Conversion());
}

bool SaveModified(CMainFrame& frame)
{
    const CPicDoc& doc = frame.Document();
    if (!doc.IsModified())
        return true;
    const QString name =
        doc.Origin().IsFromFile() ? QFileInfo(doc.Origin().file.path).fileName() : doc.Info().name;
    const auto answer = Ask({.text = FormatString(ids::SaveChangesTo, {ShownPath(name)}),
                             .buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel});
    return answer == QMessageBox::No || (answer == QMessageBox::Yes && DoFileSave(frame));
}

} // namespace tessaly
