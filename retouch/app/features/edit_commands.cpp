#include "resources/menus/retouch.h"
#include "resources/strings/retouch.h"
#include "retouch/app/features/features.h"
#include "retouch/app/saving.h"
#include "shared/support/messages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace tessaly {
namespace {

void Copy(CPicture picture)
{
    if (!picture.CopyToClipboard())
        ReportMessage(ids::ErrorCopyingToClipboard);
}

bool CanPaste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

void Paste(CMainFrame& frame)
{
    CPicture pasted;
    if (pasted.PasteFromClipboard() && pasted.GetBitmap() && SaveModified(frame))
        frame.Document().StartUntitled(std::move(pasted));
}

} // namespace

void BindEditCommands(CMainFrame& frame)
{
    namespace menu = menus::retouch;
    CPicDoc& doc = frame.Document();

    frame.Commands().Bind(menu::Undo, {.run = [&] { doc.Undo(); },
                                       .enabled = [&] { return doc.CanUndo(); },
                                       .text = [&] { return doc.UndoMenuText(); }});
    BindPictureCommand(frame, menu::Copy, [&] { Copy(doc.Picture()); });
    frame.Commands().Bind(
        menu::Paste, [&] { Paste(frame); }, CanPaste);
}

} // namespace tessaly
