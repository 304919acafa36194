// The program's life: starting, its window, ending.

#include "album/app/album_app.h"

#include "album/app/main_frame.h"
#include "printing/layout/layout_template.h"
#include "resources/strings/album_app.h"
#include "resources/strings/general.h"
#include "shared/automation/servers.h"
#include "shared/support/messages.h"

#include <QApplication>

namespace tessaly {
namespace {

constexpr char kClassName[] = "Album";

} // namespace

CAlbumApp::CAlbumApp()
{
    connect(this, &Server::ClientsLeft, this, [this] {
        m_deferred.Post([this] {
            if (!m_frame)
                emit Finished();
        });
    });
}

CAlbumApp::~CAlbumApp()
{
    // Closing may dispatch events, and no call must find the program half gone.
    Revoke();
    m_doc.DeleteContents();
    DeleteLayoutTemplate();
}

int CAlbumApp::Run(const CAlbumCmdLine& commandLine)
{
    if (!commandLine.automated) {
        const bool registered = RegisterServer(kClassName);
        if (commandLine.command == ShellCommand::Register)
            return registered ? EXIT_SUCCESS : EXIT_FAILURE;
        if (commandLine.command == ShellCommand::Open) {
            // An album is no file: only the library can open one.
            ReportMessage(ids::UnsupportedOperation);
            return EXIT_FAILURE;
        }
        if (commandLine.command != ShellCommand::New)
            return EXIT_SUCCESS;
    }

    if (!Register()) {
        ReportMessage(ids::AutomationInitFailed);
        return EXIT_FAILURE;
    }
    if (!commandLine.automated)
        Activate();

    // A message box may be the only window, and its closing is not the end.
    QApplication::setQuitOnLastWindowClosed(false);
    connect(this, &CAlbumApp::Finished, this, [] { QApplication::exit(EXIT_SUCCESS); });
    return QApplication::exec();
}

CMainFrame& CAlbumApp::EnsureFrame()
{
    if (!m_frame) {
        m_frame = std::make_unique<CMainFrame>(m_doc, m_requests, BusName());
        connect(m_frame.get(), &CMainFrame::Closed, this, &CAlbumApp::Close);
    }
    return *m_frame;
}

} // namespace tessaly
