#include "slide/app/slide_app.h"

#include "platform/base/errors.h"
#include "resources/strings/album_app.h"
#include "resources/strings/general.h"
#include "shared/automation/notifications.h"
#include "shared/automation/servers.h"
#include "shared/support/messages.h"

#include <QApplication>

namespace tessaly {

CSlideApp::CSlideApp()
{
    connect(&m_frame, &CMainFrame::Closed, this, &CSlideApp::Close);
    connect(this, &Server::ClientsLeft, this, [this] {
        m_deferred.Post([this] {
            if (!m_frame.isVisible())
                Close();
        });
    });
}

CSlideApp::~CSlideApp()
{
    Revoke();
}

int CSlideApp::Run(const CAlbumCmdLine& commandLine)
{
    if (!commandLine.automated) {
        const bool registered = RegisterServer(automation::SlideShowProxy::kClassName);
        if (commandLine.command == ShellCommand::Register)
            return registered ? EXIT_SUCCESS : EXIT_FAILURE;
        if (commandLine.command == ShellCommand::Open) {
            ReportMessage(ids::UnsupportedOperation); // a show has no file of its own
            return EXIT_FAILURE;
        }
    }
    if (!Register()) {
        ReportMessage(ids::AutomationInitFailed);
        return EXIT_FAILURE;
    }
    if (!commandLine.automated)
        m_frame.BringToFront();

    // A message box may be the only window, and its closing is not the end.
    QApplication::setQuitOnLastWindowClosed(false);
    return QApplication::exec();
}

QString CSlideApp::GetAlbumID()
{
    return m_frame.Document().AlbumId();
}

QVariantMap CSlideApp::GetProperties()
{
    return m_frame.Document().Props().ToMap();
}

/// The show's own Options dialog would write its copy over these: while any dialog or menu of the show is
/// open, the show is busy.
void CSlideApp::SetProperties(const QVariantMap& values)
{
    if (!m_deferred.CanRunNow())
        throw Error({}, E_ALBUM_BUSY);
    CSlideProps props = m_frame.Document().Props();
    if (!props.TakeFrom(values))
        throw Error({}, E_INVALIDARG);
    m_frame.Document().SetProps(props);
    m_frame.View().ApplyProps();
}

void CSlideApp::Close()
{
    // The next client must start a new program, not find this one on its way out.
    Revoke();
    // What went wrong with the last show is told before the program ends.
    m_deferred.Post([] {
        ShowPendingMessage();
        QApplication::exit(EXIT_SUCCESS);
    });
}

Result CSlideApp::Activate()
{
    m_frame.BringToFront();
    return S_OK;
}

/// The caller waits for the answer: while a dialog or a menu of the show is open, the show is busy.
Result CSlideApp::ShowAlbum(const QString& database, const QString& albumId, const QString& title)
{
    return m_deferred.CanRunNow() ? m_frame.ShowAlbum(database, albumId, title) : E_ALBUM_BUSY;
}

} // namespace tessaly
