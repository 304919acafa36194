#include "album/app/main_frame.h"

#include "album/app/features/features.h"
#include "album/views/views.h"
#include "platform/base/errors.h"
#include "resources/menus/album.h"
#include "shared/commands/common_commands.h"
#include "shared/support/application.h"
#include "shared/support/messages.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

namespace tessaly {
namespace {

constexpr QPoint kInitialPosition{405, 102};
constexpr QSize kInitialViewSize{660, 442};
constexpr int kPageStatusWidth = 200;
constexpr int kPageStatusIndent = 5;

} // namespace

CMainFrame::CMainFrame(CAlbumDoc& doc, AlbumRequests& requests, QString busName)
    : m_doc(doc), m_requests(requests), m_busName(std::move(busName)), m_transfer(doc),
      m_editors(doc, m_busName)
{
    CreateBars();
    BindFeatures(*this);
    SwitchView(ViewSize::Medium);
    PlaceInitially();

    connect(&doc, &CAlbumDoc::TitleChanged, this, &CMainFrame::ShowTitle);
    ShowTitle();
}

CMainFrame::~CMainFrame()
{
    // What is attached to the view uses the members, which go before the window's children.
    delete m_view;
}

void CMainFrame::CreateBars()
{
    setMenuBar(m_commands.CreateMenuBar(menus::album::MainMenuBar));

    QToolBar* toolBar = m_commands.CreateToolBar(menus::album::MainToolBar);
    m_pageStatus = new QLabel;
    m_pageStatus->setObjectName("pageStatus");
    m_pageStatus->setIndent(kPageStatusIndent);
    m_pageStatus->setMinimumWidth(kPageStatusWidth);
    toolBar->insertWidget(m_commands.Placeholder(menus::album::PageStatus), m_pageStatus);
    addToolBar(toolBar);

    QStatusBar* statusBar = AddStatusBar(*this, LockKeyPanes::Shown);
    statusBar->hide();

    m_commands.Bind(menus::common::ShowToolBar, ToggleVisibility(*toolBar));
    m_commands.Bind(menus::common::ShowStatusBar, ToggleVisibility(*statusBar));
}

void CMainFrame::PlaceInitially()
{
    const int bars = menuBar()->sizeHint().height() + findChild<QToolBar*>()->sizeHint().height();
    resize(kInitialViewSize + QSize(0, bars));

    // The window manager has yet to say how large it makes the frame.
    const QSize outer = size() + QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const QRect workArea = screen()->availableGeometry();
    const QSize room = (workArea.size() - outer).expandedTo({0, 0});
    move(workArea.topLeft() +
         QPoint(std::min(kInitialPosition.x(), room.width()), std::min(kInitialPosition.y(), room.height())));
}

void CMainFrame::ShowTitle()
{
    // Qt takes a single "[*]" for the place of a modification mark.
    setWindowTitle(m_doc.Title().replace("[*]", "[*][*]") + " - " + QApplication::applicationName());
}

void CMainFrame::BringToFront()
{
    BringWindowToFront(*this);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    emit Closed();
}

void CMainFrame::SwitchView(ViewSize size)
{
    if (m_view && m_view->Size() == size)
        return;

    const int position = m_view ? m_view->SavePosition() : 0;
    delete takeCentralWidget();
    m_view = CreateView(size, m_doc).release();
    setCentralWidget(m_view);
    m_view->show();
    layout()->activate();
    m_view->RestorePosition(position);
    m_view->setFocus();

    connect(m_view, &CAlbumBaseView::StatusTextChanged, m_pageStatus, &QLabel::setText);
    m_pageStatus->setText(m_view->StatusText());
    emit ViewCreated(m_view);
}

void CMainFrame::ShowView(ViewSize size)
{
    SwitchView(size);
    RestoreFromShrink();
}

void CMainFrame::CycleView()
{
    // The strip shows the Small view, so it leads to Medium too.
    switch (m_view->Size()) {
    case ViewSize::Small:
        return ShowView(ViewSize::Medium);
    case ViewSize::Medium:
        return ShowView(ViewSize::Large);
    case ViewSize::Large:
        return ShowView(ViewSize::Small);
    }
}

void CMainFrame::ShrinkWindow(IfShrunk ifShrunk, std::function<void()> then)
{
    auto shrink = [this, ifShrunk, then = std::move(then)] {
        // The view is replaced, so not under a command that uses it.
        m_betweenCommands.RunOrPost([this, ifShrunk, then] {
            PlaceStrip(ifShrunk);
            if (then)
                then();
        });
    };
    if (m_stripTop || !m_doc.Controller().IsAttached()) {
        m_stripTop = m_stripTop.value_or(0);
        return shrink();
    }
    // The controller moves its next strip on at each ask: one ask serves every shrink until it is answered.
    m_awaitingStripTop.push_back(std::move(shrink));
    if (m_awaitingStripTop.size() > 1)
        return;
    m_doc.Controller().AskNextFilmstripPos(this, [this](Result outcome, std::optional<int> top) {
        // A library that has ended leaves the album to go on without it.
        if (outcome == E_SERVER_NOT_ANSWERING)
            ReportException(Error({}, outcome));
        if (!m_stripTop)
            m_stripTop = top.value_or(0);
        for (const auto& waiting : std::exchange(m_awaitingStripTop, {}))
            waiting();
    });
}

void CMainFrame::PlaceStrip(IfShrunk ifShrunk)
{
    if (isMinimized() || (IsShrunk() && ifShrunk == IfShrunk::Stay))
        return;
    if (!IsShrunk()) {
        const QRect normal = isMaximized() ? normalGeometry() : geometry();
        m_beforeShrink = {normal.translated(pos() - geometry().topLeft()), isMaximized()};
    }
    SwitchView(ViewSize::Small);
    static_cast<CThumbView*>(m_view)->ShrinkFrame(m_stripTop.value_or(0));
}

void CMainFrame::RestoreFromShrink()
{
    const auto placement = std::exchange(m_beforeShrink, std::nullopt);
    if (!placement)
        return;
    setWindowState(Qt::WindowNoState);
    resize(placement->frame.size());
    move(placement->frame.topLeft());
    if (placement->maximized)
        setWindowState(Qt::WindowMaximized);
}

} // namespace tessaly
