#include "album/views/page_contents.h"

#include "album/document/album_doc.h"
#include "shared/cache/pic_cache.h"

#include <algorithm>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

constexpr QSize kSmallestBox(20, 20);
constexpr auto kLockedRetry = 250ms;

} // namespace

PageContents::PageContents(CAlbumDoc& doc) : m_doc(doc)
{
    connect(&doc.Selection(), &PictureSelection::Changed, this, &PageContents::FollowSelection);
    m_lockedRetry.setSingleShot(true);
    m_lockedRetry.callOnTimeout(this, [this] {
        Fill(m_paging);
        emit RecordsArrived();
    });
}

std::optional<int> PageContents::SlotOf(const QString& picId) const
{
    const auto cell = std::ranges::find(m_cells, picId, &CellContents::picId);
    return cell == m_cells.end() ? std::nullopt : std::optional(static_cast<int>(cell - m_cells.begin()));
}

void PageContents::Fill(const Paging& paging)
{
    m_paging = paging;
    bool locked = false;
    const QStringList& picIds = m_doc.Pictures().Ids();
    std::vector<CellContents> cells;
    for (const QString& picId : picIds.mid(paging.first, paging.pageSize)) {
        const auto slot = SlotOf(picId);
        CellContents cell = slot ? m_cells[*slot] : CellContents{.picId = picId};
        // Drawing can't wait for another program: until the record can be read, the cell shows what it had.
        if (CAlbumDoc::PeekedPicInfo peeked = m_doc.PeekPicInfo(picId); peeked.locked)
            locked = true;
        else
            cell.info = std::move(peeked.info).value_or(CPicInfo());
        cell.state = StateOf(picId);
        TakePixels(cell);
        cells.push_back(std::move(cell));
    }
    m_cells = std::move(cells);
    m_nextPage = picIds.mid(paging.End(), paging.pageSize);
    if (locked)
        m_lockedRetry.start(kLockedRetry);
}

void PageContents::RequestPixels(QSize box, qreal pixelRatio)
{
    if (!m_doc.IsOpen())
        return;
    CPicCache& cache = m_doc.Cache();
    // Each database comes with a cache of its own.
    connect(&cache, &CPicCache::PictureReady, this, &PageContents::OnPictureReady, Qt::UniqueConnection);
    m_box = box.expandedTo(kSmallestBox) * pixelRatio;
    cache.SetDisplayOptions({.maxSize = m_box, .devicePixelRatio = pixelRatio, .thumbnails = true});

    QStringList wanted = m_nextPage;
    for (const CellContents& cell : m_cells) {
        wanted << cell.picId;
        OnPictureReady(cell.picId);
        cache.Request(cell.picId);
    }
    for (const QString& picId : std::as_const(m_nextPage))
        cache.Request(picId, LoadPriority::Ahead);
    cache.WithdrawAllExcept(wanted);
}

CaptionState PageContents::StateOf(const QString& picId) const
{
    const PictureSelection& selection = m_doc.Selection();
    return {.selected = selection.IsSelected(picId), .current = selection.GetCurrent() == picId};
}

void PageContents::FollowSelection()
{
    for (int slot = 0; slot < std::ssize(m_cells); ++slot) {
        const CaptionState state = StateOf(m_cells[slot].picId);
        if (std::exchange(m_cells[slot].state, state) != state)
            emit CaptionStateChanged(slot);
    }
}

void PageContents::OnPictureReady(const QString& picId)
{
    if (const auto slot = SlotOf(picId); slot && TakePixels(m_cells[*slot]))
        emit PixelsChanged(*slot);
}

bool PageContents::TakePixels(CellContents& cell) const
{
    // The cache may still hold what the view before this one asked for.
    if (!m_doc.IsOpen() || m_doc.Cache().GetDisplayOptions().maxSize != m_box)
        return false;
    const std::optional<CachedPicture> cached = m_doc.Cache().Lookup(cell.picId);
    if (!cached || (cached->provisional && cell.pixels))
        return false;
    cell.pixels = cached;
    cell.preparedFor = m_box;
    return true;
}

} // namespace tessaly
