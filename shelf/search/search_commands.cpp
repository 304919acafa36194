#include "shelf/search/search_commands.h"

#include "shared/database/dates.h"
#include "shared/dialogs/search/search_criteria.h"
#include "shelf/search/search_run.h"

#include <QScopedValueRollback>

namespace tessaly {
namespace {

PictureQuery QueryOf(const CSearchCriteria& criteria, const AlbumList& albums)
{
    PictureQuery query;
    if (criteria.kind == SearchKind::Date || criteria.keywords.isEmpty())
        query.condition = DateCondition{criteria.dateFrom, criteria.dateTo};
    else
        query.condition = KeywordCondition{
            criteria.keywords, criteria.matchAll, {criteria.fields.begin(), criteria.fields.end()}};
    if (const CAlbumItem* album = criteria.album.isEmpty() ? nullptr : albums.FindByName(criteria.album))
        query.albumId = album->Id();
    return query;
}

} // namespace

void SearchCommands::OnSearchAlbums(QWidget* parent)
{
    if (!m_doc.IsOpen())
        return;
    CSearchCriteria criteria{.database = &m_doc.Database()};
    // Deleted Pictures is often the oldest album, but nobody's first choice.
    AlbumList::Items albums = m_doc.Albums().All();
    std::stable_partition(albums.begin(), albums.end(), std::not_fn(&CAlbumItem::IsDeletedPictures));
    for (const CAlbumItem* album : albums)
        criteria.albumNames += album->GetName();
    if (criteria.DoSearchDialog(parent))
        RunAlbumSearch(criteria);
}

Result SearchCommands::SearchAlbums(const QString& keywords, bool matchAll, const QString& albumName,
                                    const QList<int>& fieldIds)
{
    CSearchCriteria criteria{.keywords = keywords, .matchAll = matchAll, .album = albumName};
    for (const int id : fieldIds.mid(0, kDataFieldCount))
        criteria.fields.push_back(DataFieldId{id});
    return Queue(criteria);
}

Result SearchCommands::SearchAlbumsByDate(double from, double to, const QString& albumName)
{
    return Queue({.kind = SearchKind::Date,
                  .dateFrom = FromDayNumber(from),
                  .dateTo = FromDayNumber(to),
                  .album = albumName});
}

Result SearchCommands::Queue(const CSearchCriteria& criteria)
{
    if (m_running)
        return E_ALBUM_BUSY;
    if (!std::ranges::all_of(criteria.fields, IsDataField))
        return E_INVALIDARG;
    m_requests.Post([this, criteria] { RunAlbumSearch(criteria); });
    return S_OK;
}

void SearchCommands::RunAlbumSearch(const CSearchCriteria& criteria)
{
    if (!m_doc.IsOpen() || m_running)
        return;
    const QScopedValueRollback running(m_running, true);
    ShowSearchHits(m_doc, QueryOf(criteria, m_doc.Albums()));
}

} // namespace tessaly
