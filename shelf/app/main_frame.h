#pragma once

#include "shelf/app/features/features.h"
#include "shelf/panes/library_splitter.h"
#include "shelf/search/search_commands.h"

namespace tessaly {

/// The library's window.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(CShelfDoc& doc);

    CLibraryView& GetShelfListPane() const { return m_splitter->GetShelfListPane(); }
    CShelfView& GetAlbumsPane() const { return m_splitter->GetAlbumsPane(); }
    CommandSet& Commands() { return m_commands; }
    SearchCommands& Search() { return m_search; }

    /// Shows the window, the first time at the left of the screen and as tall as its albums need.
    void BringToFront();

signals:
    void Closed();

private:
    void closeEvent(QCloseEvent* event) override;

    void AddBars();
    void FitToAlbums();

    ShelfTransfer m_transfer;
    SearchCommands m_search;
    std::unique_ptr<CLibrarySplitter> m_splitter;
    CommandSet m_commands{*this};
    const LibraryContext m_context;
};

} // namespace tessaly
