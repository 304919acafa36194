#include "shelf/document/album_item.h"

#include "platform/base/errors.h"
#include "resources/strings/album.h"
#include "resources/strings/shelves.h"
#include "shared/automation/busy_retry.h"
#include "shared/automation/notifications.h"
#include "shared/support/messages.h"
#include "shared/support/wait_cursor.h"

namespace tessaly {

using automation::AlbumProxy;

bool CAlbumItem::CheckWritable() const
{
    if (IsReadOnly())
        ReportMessage(ids::AlbumIsReadOnly);
    return !IsReadOnly();
}

bool CAlbumItem::IsOpen()
{
    const auto showsThis = [this](const AlbumProxy& program) {
        return program.GetAlbumID().compare(Id(), Qt::CaseInsensitive) == 0 ? S_OK : E_FAIL;
    };
    const Result shows = Forward(showsThis);
    if (Failed(shows) && shows != E_SERVER_NOT_ANSWERING)
        m_program.Release();
    return Succeeded(shows);
}

bool CAlbumItem::Open(const AlbumLaunch& launch)
{
    if (Id().isEmpty())
        return false;
    try {
        const WaitCursor wait;
        if (IsOpen()) {
            m_program.Activate();
            m_program.SetController(launch.controller);
            return true;
        }
        if (m_program.IsAttached()) {
            // Its program does not answer, which has been told.
            ReportMessage(ids::FailedToOpenAlbum);
            return false;
        }
        const bool othersShrunk = launch.shrinkOthers && launch.shrinkOthers();
        m_program = AlbumProxy(launch.start());
        m_program.SetReplyTimeLimit(launch.replyTimeLimit);
        m_program.SetController(launch.controller);
        const auto load = [&] { return m_program.LoadAlbum(launch.databasePath, Id(), othersShrunk); };
        const Result loaded = RetryWhileBusy(load);
        if (Succeeded(loaded))
            return true;
        if (loaded != E_CANCELLED)
            ReportMessage(ids::FailedToOpenAlbum);
    } catch (const Error& error) {
        if (error.Code() == E_SERVER_NOT_ANSWERING || error.Code() == E_ALBUM_BUSY)
            ReportException(error);
        ReportMessage(ids::FailedToOpenAlbum);
    }
    Close();
    return false;
}

void CAlbumItem::Close()
{
    m_program.PostClose();
    m_program.IsRunning(); // a round trip to the bus, so that the call is out even if this program ends now
    m_program.Release();
}

Result CAlbumItem::ShrinkWindow()
{
    return Forward([](const AlbumProxy& program) { return program.ShrinkWindow(); });
}

Result CAlbumItem::PrintAlbum()
{
    return Forward([](const AlbumProxy& program) { return program.PrintAlbum(); });
}

Result CAlbumItem::SelectPicture(const QString& picId)
{
    return Forward([&](const AlbumProxy& program) { return program.SelectPicture(picId); });
}

Result CAlbumItem::LoadFromTwain(const QString& source, bool asFiles, bool storeThumbnails)
{
    return Forward(
        [&](const AlbumProxy& program) { return program.LoadFromTwain(source, asFiles, storeThumbnails); });
}

Result CAlbumItem::LoadPictures(const QString& classId, const QVariantMap& parameters)
{
    return Forward([&](const AlbumProxy& program) { return program.LoadPictures(classId, parameters); });
}

void CAlbumItem::Notify(AlbumNotification code, const QString& text1, const QString& text2, int value1,
                        int value2) const
{
    m_program.PostNotify(static_cast<short>(code), text1, text2, value1, value2);
}

Result CAlbumItem::Forward(const std::function<Result(const AlbumProxy&)>& call) const
{
    if (!m_program.IsAttached())
        return E_FAIL;
    try {
        const WaitCursor wait;
        return call(m_program);
    } catch (const Error& error) {
        if (error.Code() == E_SERVER_NOT_ANSWERING)
            ReportException(error);
        return error.Code();
    }
}

} // namespace tessaly
