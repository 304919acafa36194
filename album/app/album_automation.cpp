// The members that other programs call. They arrive whenever events are dispatched, so whatever would change
// the document under a running command, a dialog or long work waits until that is over. Every member answers
// at once: one whose answer depends on its work refuses as busy meanwhile, and also while the album's row is
// still to come. Long work is taken one request at a time.

#include "album/app/album_app.h"
#include "album/app/main_frame.h"
#include "shared/support/wait_cursor.h"

namespace tessaly {

QString CAlbumApp::GetAlbumID()
{
    return m_doc.Album().id;
}

void CAlbumApp::SetController(const QString& busName)
{
    m_doc.SetController(busName);
}

void CAlbumApp::Close()
{
    m_deferred.Post([this] {
        if (m_frame)
            m_frame->hide();
        emit Finished();
    });
}

Result CAlbumApp::Activate()
{
    EnsureFrame().BringToFront();
    return S_OK;
}

Result CAlbumApp::LoadAlbum(const QString& database, const QString& albumId, bool shrink)
{
    return m_deferred.CanRunNow() ? OpenAlbum(database, albumId, shrink) : E_ALBUM_BUSY;
}

Result CAlbumApp::OpenAlbum(const QString& database, const QString& albumId, bool shrink)
{
    const WaitCursor waiting;
    if (!m_doc.OpenDatabase(database))
        return E_FAIL;
    if (m_doc.IsAlbumRowMissing(albumId) && m_awaitedRow.StillComing(database, albumId))
        return E_ALBUM_BUSY;
    m_awaitedRow.Forget();
    if (!m_doc.LoadAlbum(albumId))
        return E_FAIL;

    CMainFrame& frame = EnsureFrame();
    frame.ActiveView().FirstPage();
    if (shrink)
        frame.ShrinkWindow(CMainFrame::IfShrunk::PlaceAgain, [&frame] { frame.BringToFront(); });
    else
        frame.BringToFront();
    return S_OK;
}

/// The window stays where it is in the stack, and on its page: the user is working in another one.
Result CAlbumApp::Reload()
{
    if (!m_doc.IsLoaded())
        return E_FAIL;
    return m_doc.LoadAlbum(GetAlbumID(), CAlbumDoc::CachedPictures::Drop) ? S_OK : E_FAIL;
}

Result CAlbumApp::Notify(short code, const QString& text1, const QString& text2, int value1, int value2)
{
    const StoredChecksums checksums{static_cast<quint32>(value1), static_cast<quint32>(value2)};
    switch (static_cast<AlbumNotification>(code)) {
    case AlbumNotification::PropertiesChanged:
        return Defer([=, this] {
            m_doc.TakeAlbumProperties(
                {.name = text1, .type = value1, .description = text2, .readOnly = value2 != 0});
        });
    case AlbumNotification::Reload:
        return m_deferred.CanRunNow() ? Reload() : E_ALBUM_BUSY;
    case AlbumNotification::ShownFieldsChanged:
        return Defer([this] { emit m_doc.ShownFieldsChanged(); });
    case AlbumNotification::FieldNamesChanged:
        return Defer([this] { m_doc.ReloadFieldNames(); });
    case AlbumNotification::PictureAdded:
        return Defer([=, this] { m_doc.PicChanged(text1, checksums, CAlbumDoc::IfMissing::Add); });
    case AlbumNotification::PictureRemoved:
        if (!m_deferred.CanRunNow())
            return E_ALBUM_BUSY;
        return m_doc.ForgetPictures({text1}) ? S_OK : S_FALSE;
    case AlbumNotification::PictureSaved:
        return Defer([=, this] { m_doc.PicChanged(text1, checksums, CAlbumDoc::IfMissing::Ignore); });
    }
    return E_INVALIDARG;
}

Result CAlbumApp::SelectPicture(const QString& pictureId)
{
    if (!m_doc.Pictures().Contains(pictureId))
        return E_FAIL;
    return Defer([=, this] { m_doc.Present({pictureId}); });
}

Result CAlbumApp::ShrinkWindow()
{
    if (m_frame)
        m_frame->ShrinkWindow(CMainFrame::IfShrunk::Stay);
    return S_OK;
}

Result CAlbumApp::PrintAlbum()
{
    if (!m_doc.IsOpen() || !m_frame)
        return E_UNEXPECTED;
    m_deferred.Post([this] { emit m_requests.PrintRequested(); });
    return S_OK;
}

Result CAlbumApp::LoadFromCamera(short port, short camera, bool asFiles, bool storeThumbnails, bool preview)
{
    const CAlbumRequest request{.asFiles = asFiles,
                                .storeThumbnails = storeThumbnails,
                                .preview = preview,
                                .port = port,
                                .cameraIndex = camera};
    return PostLongWork([=, this] { emit m_requests.CameraRequested(request); });
}

Result CAlbumApp::LoadFromTwain(const QString& source, bool asFiles, bool storeThumbnails)
{
    const CAlbumRequest request{.asFiles = asFiles, .storeThumbnails = storeThumbnails, .source = source};
    return PostLongWork([=, this] { emit m_requests.ScannerRequested(request); });
}

Result CAlbumApp::LoadPictures(const QString& classId, const QVariantMap& parameters)
{
    // A picture source may need no parameters: the map is always there, empty or not.
    if (classId.isEmpty())
        return E_INVALIDARG;
    return PostLongWork([=, this] { emit m_requests.PlugInRequested(classId, parameters); });
}

Result CAlbumApp::Defer(std::function<void()> change)
{
    m_deferred.RunOrPost(std::move(change));
    // Work carried out at once that met a lock is made again by the caller, as a refused call is.
    return AnsweringCall::IsRefused() ? E_ALBUM_BUSY : S_OK;
}

Result CAlbumApp::PostLongWork(std::function<void()> raise)
{
    // Refused also while an earlier request waits for its turn: it stays in the queue until then.
    if (!m_deferred.CanRunNow())
        return E_ALBUM_BUSY;
    m_deferred.Post([this, raise = std::move(raise)] {
        if (m_doc.IsLoaded())
            raise();
    });
    return S_OK;
}

} // namespace tessaly
