// The members that other programs call. They arrive whenever events are dispatched, so work that needs the
// user is queued: it waits for the end of a running command, and its caller doesn't wait for it.

#include "shelf/app/shelf_app.h"

#include "shared/archive/open_archive.h"
#include "shelf/archive/restore.h"

namespace tessaly {

int CShelfApp::NextFilmstripPos()
{
    return m_filmstrips.Next();
}

Result CShelfApp::Activate()
{
    m_frame.BringToFront();
    return S_OK;
}

Result CShelfApp::Notify(short code, const QString& text1, const QString& text2, int value1, int value2)
{
    return m_doc.Notify(static_cast<LibraryNotification>(code), text1, text2, value1, value2);
}

Result CShelfApp::SearchAlbums(const QString& keywords, bool matchAll, const QString& albumName,
                               const QList<int>& fieldIds)
{
    return m_frame.Search().SearchAlbums(keywords, matchAll, albumName, fieldIds);
}

Result CShelfApp::SearchAlbumsByDate(double from, double to, const QString& albumName)
{
    return m_frame.Search().SearchAlbumsByDate(from, to, albumName);
}

Result CShelfApp::RestoreArchive()
{
    m_deferred.Post([this] { m_frame.Commands().Trigger(menus::library::Restore); });
    return Activate();
}

Result CShelfApp::LoadArchive(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return E_INVALIDARG;
    m_deferred.Post([this, path] {
        if (PreviewArchive(path, m_doc.DatabasePath(), &m_frame))
            RestoreArchiveFile(m_doc, path);
    });
    return Activate();
}

} // namespace tessaly
