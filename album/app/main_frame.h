#pragma once

#include "album/operations/picture_editors.h"
#include "album/transfer/album_transfer.h"
#include "album/views/album_base_view.h"
#include "shared/automation/deferred_calls.h"
#include "shared/commands/command_set.h"

#include <QMainWindow>

#include <functional>
#include <vector>

class QLabel;

namespace tessaly {

class AlbumRequests;

/// The album's window: its bars, and the one view that shows the document. The commands are bound by the
/// files in features/, which find here what they work on.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    /// `busName` is the album's, for the programs that it starts.
    CMainFrame(CAlbumDoc& doc, AlbumRequests& requests, QString busName);
    ~CMainFrame() override;

    CAlbumDoc& Document() const { return m_doc; }
    AlbumRequests& Requests() const { return m_requests; }
    const QString& BusName() const { return m_busName; }
    AlbumTransfer& Transfer() { return m_transfer; }
    PictureEditors& Editors() { return m_editors; }
    CommandSet& Commands() { return m_commands; }

    /// Each switch replaces it: don't keep it, but connect to each new one from ViewCreated.
    CAlbumBaseView& ActiveView() const { return *m_view; }

    /// Also ends the shrunk form.
    void ShowView(ViewSize size);
    void CycleView();

    enum class IfShrunk { Stay, PlaceAgain };
    /// The strip's place is asked of the controller once, the first time, without waiting, for the caller may
    /// be that controller. The window shrinks between commands once the place is known, or once the
    /// controller has failed to answer; then `then` runs, also when the window stayed as it was.
    void ShrinkWindow(IfShrunk ifShrunk, std::function<void()> then = {});
    bool IsShrunk() const { return m_beforeShrink.has_value(); }

    void BringToFront();

signals:
    /// The first one comes after the features have been bound.
    void ViewCreated(CAlbumBaseView* view);
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Placement {
        QRect frame; ///< the corner is the frame's, the size that of the inside
        bool maximized = false;
    };

    void CreateBars();
    void PlaceInitially();
    void ShowTitle();
    void SwitchView(ViewSize size);
    void RestoreFromShrink();
    void PlaceStrip(IfShrunk ifShrunk);

    CAlbumDoc& m_doc;
    AlbumRequests& m_requests;
    QString m_busName;
    AlbumTransfer m_transfer;
    PictureEditors m_editors;
    CAlbumBaseView* m_view = nullptr;
    QLabel* m_pageStatus = nullptr;
    std::optional<Placement> m_beforeShrink;
    std::optional<int> m_stripTop;
    std::vector<std::function<void()>> m_awaitingStripTop;
    DeferredCalls m_betweenCommands{[this] { return m_doc.IsBusy(); }};
    CommandSet m_commands{*this};
};

} // namespace tessaly
