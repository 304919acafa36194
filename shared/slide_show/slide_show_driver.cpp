#include "shared/slide_show/slide_show_driver.h"

#include "platform/automation/running_objects.h"
#include "resources/strings/slide_show.h"
#include "shared/automation/busy_retry.h"
#include "shared/automation/notifications.h"
#include "shared/automation/servers.h"
#include "shared/slide_show/slide_show_options_dialog.h"
#include "shared/support/messages.h"

namespace tessaly {

using automation::SlideShowProxy;

bool CSlideShowDriver::IsAlive() const
{
    return m_show.IsAttached() && m_show.IsRunning();
}

bool CSlideShowDriver::Connect(IfNotRunning ifNotRunning)
{
    if (IsAlive())
        return true;
    m_show = SlideShowProxy(automation::RunningObjects(SlideShowProxy::kClassName).value(0));
    if (!m_show.IsAttached() && ifNotRunning == IfNotRunning::Start) {
        try {
            m_show = SlideShowProxy(StartServer(SlideShowProxy::kClassName));
        } catch (const Error& error) {
            if (error.Code() == E_SERVER_NOT_ANSWERING)
                ReportException(error);
            return false;
        }
    }
    return m_show.IsAttached();
}

bool CSlideShowDriver::StartShow(const QString& database, const QString& albumId, const QString& title,
                                 const CFieldNameMap& fieldNames)
{
    Result result = E_FAIL;
    try {
        result = AskAndShow(database, albumId, title, fieldNames);
    } catch (const Error& error) {
        ReportException(error);
        result = Failed(error.Code()) ? error.Code() : E_FAIL;
    }
    if (Succeeded(result))
        return true;

    // A show that stays busy has a dialog of its own open: it is no failed start.
    if (result != E_CANCELLED && result != E_ALBUM_BUSY) {
        m_show.PostClose();
        ReportMessage(ids::SlideShowFailed);
    }
    return false;
}

Result CSlideShowDriver::AskAndShow(const QString& database, const QString& albumId, const QString& title,
                                    const CFieldNameMap& fieldNames)
{
    if (!Connect(IfNotRunning::Start))
        return E_FAIL;
    CSlideProps props{.dataFields = {}};
    props.TakeFrom(m_show.GetProperties());
    const bool idle = m_show.GetAlbumID().isEmpty();

    if (!DoSlideShowOptions(props, fieldNames)) {
        if (idle)
            m_show.PostClose();
        return E_CANCELLED;
    }
    // A show that was running may have ended while the dialog was open.
    if (!Connect(IfNotRunning::Start))
        return E_FAIL;
    return RetryWhileBusy([&] {
        try {
            m_show.SetProperties(props.ToMap());
        } catch (const Error& error) {
            if (error.Code() == E_ALBUM_BUSY)
                return E_ALBUM_BUSY;
            throw;
        }
        return m_show.ShowAlbum(database, albumId, title);
    });
}

void CSlideShowDriver::Close()
{
    if (Connect(IfNotRunning::Fail))
        m_show.PostClose();
    m_show.Release();
}

} // namespace tessaly
