#include "shelf/app/main_frame.h"

#include "resources/strings/general.h"
#include "shared/commands/common_commands.h"
#include "shared/dialogs/about/about_dialog.h"
#include "shared/support/resource_library.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QStatusBar>

namespace tessaly {
namespace {

constexpr QPoint kFirstPosition(0, 32);
constexpr int kFirstWidth = 400;
/// The window manager's title bar and borders, whose size is not known before the window is shown.
constexpr int kDecorationHeight = 40;

} // namespace

CMainFrame::CMainFrame(CShelfDoc& doc)
    : m_transfer(doc), m_search(doc),
      m_splitter(std::make_unique<CLibrarySplitter>(doc, m_transfer)), m_context{*this, m_commands, doc,
                                                                                 m_transfer, GetAlbumsPane()}
{
    setWindowTitle(LoadString(ids::LibraryProgramName));
    setCentralWidget(m_splitter.get());
    m_splitter->setFocus();
    AddBars();

    BindHelpCommands(m_commands);
    m_commands.Bind(menus::common::About, [this] { ShowAbout(this); });
    m_commands.Bind(menus::common::Exit, [this] { close(); });

    BindPlugIns(m_context);
    BindScanners(m_context);
    BindShelfCommands(m_context);
    BindSlideShow(m_context);
    BindAlbumCommands(m_context);
    BindArchiveCommands(m_context);
    m_commands.Bind(menus::library::SearchAlbums, {.run = [this] { m_search.OnSearchAlbums(this); },
                                                   .enabled = [&doc] { return doc.IsOpen(); }});
}

void CMainFrame::AddBars()
{
    setMenuBar(m_commands.CreateMenuBar(menus::library::MainMenuBar));

    QToolBar* toolBar = m_commands.CreateToolBar(menus::library::MainToolBar);
    addToolBar(toolBar);
    m_commands.Bind(menus::common::ShowToolBar, ToggleVisibility(*toolBar));

    QStatusBar* statusBar = AddStatusBar(*this, LockKeyPanes::Shown);
    statusBar->hide();
    m_commands.Bind(menus::common::ShowStatusBar, ToggleVisibility(*statusBar));
}

void CMainFrame::FitToAlbums()
{
    const QRect workArea = screen()->availableGeometry();
    const int tallest = workArea.height() - kFirstPosition.y() - kDecorationHeight;
    GetAlbumsPane().updateGeometry();
    resize(kFirstWidth, std::min(sizeHint().height(), tallest));
    move(workArea.topLeft() + kFirstPosition);
}

void CMainFrame::BringToFront()
{
    if (!testAttribute(Qt::WA_Moved))
        FitToAlbums();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    QWidget* const dialog = QApplication::activeModalWidget();
    (dialog ? dialog : this)->activateWindow();
}

void CMainFrame::closeEvent(QCloseEvent*)
{
    emit Closed();
}

} // namespace tessaly
