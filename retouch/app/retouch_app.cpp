#include "retouch/app/retouch_app.h"

#include "printing/layout/layout_template.h"
#include "resources/strings/general.h"
#include "shared/automation/servers.h"
#include "shared/dialogs/splash/splash_window.h"
#include "shared/support/messages.h"

#include <QApplication>

namespace tessaly {
namespace {

constexpr Result E_PICTURE_NOTLOADED = MakeResult(0x8004000A);

} // namespace

CRetouchApp::CRetouchApp()
{
    connect(&m_frame, &CMainFrame::Closed, this, &CRetouchApp::Finished);
    connect(this, &Server::ClientsLeft, this, [this] {
        m_deferred.Post([this] {
            if (!m_frame.isVisible())
                emit Finished();
        });
    });
}

CRetouchApp::~CRetouchApp()
{
    Revoke();
    DeleteLayoutTemplate();
}

int CRetouchApp::Run(const CAlbumCmdLine& commandLine)
{
    CSplashWnd::EnableSplashScreen(commandLine.showSplash);
    if (!commandLine.automated) {
        const bool registered = RegisterServer(automation::PictureProxy::kClassName);
        if (commandLine.command == ShellCommand::Register)
            return registered ? EXIT_SUCCESS : EXIT_FAILURE;
        if (commandLine.command == ShellCommand::Merge || commandLine.command == ShellCommand::MergeV1)
            return EXIT_SUCCESS;
    }

    // Files can be edited without a bus.
    if (!Register() && commandLine.automated) {
        ReportMessage(ids::AutomationInitFailed);
        return EXIT_FAILURE;
    }
    if (!commandLine.automated)
        m_deferred.Post([&] { StartForUser(commandLine.fileName); });

    // A message box may be the only window, and its closing is not the end.
    QApplication::setQuitOnLastWindowClosed(false);
    connect(this, &CRetouchApp::Finished, this, [] { QApplication::exit(EXIT_SUCCESS); });
    return QApplication::exec();
}

void CRetouchApp::StartForUser(const QString& path)
{
    CSplashWnd::ShowSplashScreen("retouch", m_frame);
    if (!path.isEmpty())
        m_doc.OpenFile(path);
    m_frame.BringToFront();
}

QString CRetouchApp::GetPicID()
{
    return m_doc.Origin().picId;
}

QString CRetouchApp::GetDatabase()
{
    return m_doc.DatabasePath();
}

void CRetouchApp::SetController(const QString& busName)
{
    m_doc.SetController(busName);
}

void CRetouchApp::Close()
{
    m_deferred.Post([this] {
        ShowPendingMessage();
        if (m_doc.IsModified())
            m_frame.BringToFront(); // for the question that follows
        m_frame.close();
    });
}

Result CRetouchApp::Activate()
{
    m_frame.BringToFront();
    return S_OK;
}

/// The album waits for the answer, so nobody is asked anything first: changes that would need the question
/// whether to save them, like a dialog or a command in progress, make the editor busy. Failures are shown
/// once the answer is out.
Result CRetouchApp::LoadPicture(const QString& database, const QString& pictureId, bool readOnly)
{
    if (!m_deferred.CanRunNow() || m_doc.IsModified())
        return E_ALBUM_BUSY;
    return OpenPicture(database, pictureId, readOnly);
}

Result CRetouchApp::OpenPicture(const QString& database, const QString& pictureId, bool readOnly)
{
    if (!m_doc.OpenDatabase(database))
        return E_FAIL;
    // The album waits for the answer, not for the user to say where a linked file has gone: that question
    // comes after it. A picture that is not found then ends this editor, as a failed load would.
    if (m_doc.NeedsAskingForFile(pictureId)) {
        m_deferred.Post([=, this] {
            if (m_doc.LoadFromDatabase(pictureId, readOnly))
                Activate();
            else
                Close();
        });
        return S_OK;
    }
    if (!m_doc.LoadFromDatabase(pictureId, readOnly))
        return E_PICTURE_NOTLOADED;
    return Activate();
}

} // namespace tessaly
