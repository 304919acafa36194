#pragma once

#include "shelf/panes/library_view.h"
#include "shelf/panes/shelf_view.h"

namespace tessaly {

/// The bookcase: the shelf-list pane, a board that can't be moved, and the albums pane. The keys of either
/// pane work whichever has the focus.
class CLibrarySplitter : public QWidget {
public:
    CLibrarySplitter(CShelfDoc& doc, ShelfTransfer& transfer, QWidget* parent = nullptr);

    CLibraryView& GetShelfListPane() const { return *m_shelves; }
    CShelfView& GetAlbumsPane() const { return *m_albums; }

private:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    CLibraryView* m_shelves;
    CShelfView* m_albums;
};

} // namespace tessaly
