#pragma once

#include "album/views/paging.h"
#include "shared/appearance/cell_decoration.h"
#include "shared/cache/cached_picture.h"
#include "shared/database/pic_info_set.h"

#include <QObject>
#include <QTimer>

namespace tessaly {

class CAlbumDoc;

/// All that it takes to paint one picture of a page.
struct CellContents {
    QString picId;
    CPicInfo info;
    CaptionState state;
    std::optional<CachedPicture> pixels; ///< nothing until the first have been decoded
    QSize preparedFor;                   ///< the box that the pixels were shrunk into, in device pixels

    bool HasSound() const { return !info.audioFile.isEmpty(); }
    bool IsLinked() const { return pixels && pixels->linked; }
};

/// The cells of the page that a view shows, kept up to date so that painting loads nothing. A cell keeps its
/// pixels until better ones have arrived, whatever the cache forgets meanwhile.
class PageContents : public QObject {
    Q_OBJECT

public:
    explicit PageContents(CAlbumDoc& doc);

    /// By slot.
    const std::vector<CellContents>& Cells() const { return m_cells; }
    std::optional<int> SlotOf(const QString& picId) const;

    /// Reads the records of the page's pictures, and takes the pixels that are at hand. A record that another
    /// program's lock keeps from being read is read again a little later, and RecordsArrived follows.
    void Fill(const Paging& paging);
    /// Has this page and the next decoded to fit `box`, and withdraws every other request.
    void RequestPixels(QSize box, qreal pixelRatio);

signals:
    void PixelsChanged(int slot);
    void CaptionStateChanged(int slot);
    void RecordsArrived();

private:
    CaptionState StateOf(const QString& picId) const;
    void FollowSelection();
    void OnPictureReady(const QString& picId);
    bool TakePixels(CellContents& cell) const;

    CAlbumDoc& m_doc;
    std::vector<CellContents> m_cells;
    QStringList m_nextPage;
    QSize m_box; ///< in device pixels; invalid until the first request
    Paging m_paging;
    QTimer m_lockedRetry;
};

} // namespace tessaly
