#include "album/operations/picture_editors.h"

#include "platform/automation/running_objects.h"
#include "platform/base/same_file.h"
#include "resources/strings/album.h"
#include "shared/automation/busy_retry.h"
#include "shared/automation/servers.h"
#include "shared/database/reporting.h"
#include "shared/support/wait_cursor.h"

#include <QScopeGuard>

namespace tessaly {

using automation::PictureProxy;

namespace {

bool Shows(const PictureProxy& editor, const QString& database, const QString& picId)
{
    try {
        return editor.GetPicID().compare(picId, Qt::CaseInsensitive) == 0 &&
               IsSameFile(editor.GetDatabase(), database);
    } catch (const Error&) {
        return false;
    }
}

} // namespace

std::optional<PictureProxy> FindRunningObject(const QString& database, const QString& picId)
{
    if (picId.isEmpty())
        return std::nullopt;
    for (const QString& busName : automation::RunningObjects(PictureProxy::kClassName)) {
        if (const PictureProxy editor(busName); Shows(editor, database, picId))
            return editor;
    }
    return std::nullopt;
}

PictureEditors::PictureEditors(CAlbumDoc& doc, QString albumBusName)
    : m_doc(doc), m_albumBusName(std::move(albumBusName))
{
    // Queued, because a reload empties the list for a moment, which must close no editor.
    for (const auto signal : {&CAlbumDoc::AboutToClose, &CAlbumDoc::AlbumReloaded})
        connect(&doc, signal, this, &PictureEditors::ReleaseDeparted, Qt::QueuedConnection);
    connect(&doc, &CAlbumDoc::ListChanged, this, &PictureEditors::ReleaseDeparted, Qt::QueuedConnection);
}

PictureEditors::~PictureEditors()
{
    for (const QString& picId : m_editors.keys())
        ReleaseEditor(picId);
}

bool PictureEditors::OpenInEditor(const QString& picId)
{
    if (!m_doc.Pictures().Contains(picId))
        return false;
    const WaitCursor busy;
    bool stopped = false;
    const bool opened = Reported([&] { return Reuse(picId) || Start(picId, stopped); });
    if (!opened && !stopped)
        ReportMessage(ids::FailedToOpenPicture);
    return opened;
}

bool PictureEditors::Reuse(const QString& picId)
{
    const auto editor =
        IsEditorShowing(picId) ? m_editors.value(picId) : FindRunningObject(m_doc.DatabasePath(), picId);
    if (!editor)
        return false;
    editor->Activate();
    editor->SetController(m_albumBusName);
    m_editors.insert(picId, *editor);
    return true;
}

bool PictureEditors::Start(const QString& picId, bool& stopped)
{
    const PictureProxy editor(StartServer(PictureProxy::kClassName));
    auto closeUnlessLoaded = qScopeGuard([&] { editor.PostClose(); });
    editor.SetController(m_albumBusName);
    const auto load = [&] { return editor.LoadPicture(m_doc.DatabasePath(), picId, m_doc.Album().readOnly); };
    const Result loaded = RetryWhileBusy(load);
    stopped = loaded == E_CANCELLED;
    if (Failed(loaded))
        return false;
    closeUnlessLoaded.dismiss();
    m_editors.insert(picId, editor);
    return true;
}

bool PictureEditors::IsEditorShowing(const QString& picId)
{
    const bool showing =
        m_editors.contains(picId) && Shows(m_editors.value(picId), m_doc.DatabasePath(), picId);
    if (!showing)
        m_editors.remove(picId);
    return showing;
}

void PictureEditors::ReleaseEditor(const QString& picId)
{
    m_editors.take(picId).PostClose();
}

void PictureEditors::ReleaseDeparted()
{
    for (const QString& picId : m_editors.keys()) {
        if (!m_doc.Pictures().Contains(picId))
            ReleaseEditor(picId);
    }
}

} // namespace tessaly
