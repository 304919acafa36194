#include "album/dialogs/search_albums.h"

#include "album/document/album_doc.h"
#include "platform/base/errors.h"
#include "shared/automation/busy_retry.h"
#include "shared/database/dates.h"
#include "shared/dialogs/search/search_criteria.h"
#include "shared/support/messages.h"

namespace tessaly {
namespace {

/// The library is busy while a search of its own runs: the request waits for it, or until the user stops.
Result RequestSearch(const automation::LibraryProxy& library, const CSearchCriteria& criteria)
{
    if (criteria.kind == SearchKind::Date) {
        return RetryWhileBusy([&] {
            return library.SearchAlbumsByDate(ToDayNumber(criteria.dateFrom), ToDayNumber(criteria.dateTo),
                                              criteria.album);
        });
    }
    QList<int> fieldIds;
    for (const DataFieldId id : criteria.fields)
        fieldIds << static_cast<int>(id);
    return RetryWhileBusy(
        [&] { return library.SearchAlbums(criteria.keywords, criteria.matchAll, criteria.album, fieldIds); });
}

} // namespace

void SearchInAlbums(CAlbumDoc& doc, QWidget* parent)
{
    if (!doc.Controller().IsAttached())
        return;
    const auto albums = CAlbumSet(doc.Database()).GetAlbumNames(DeletedAlbum::Include);
    if (!albums)
        return;

    CAlbumTarget target{.mayChoose = true, .currentName = doc.Album().name, .chosenName = doc.Album().name};
    for (const AlbumName& album : *albums)
        target.albumNames << album.name;
    CSearchCriteria criteria{.database = &doc.Database()};
    if (!criteria.DoSearchDialog(target, parent))
        return;

    try {
        const Result result = RequestSearch(doc.Controller(), criteria);
        if (Failed(result) && result != E_CANCELLED)
            ReportException(Error({}, result));
    } catch (const Error& error) {
        // A library that has ended meanwhile leaves the album as one that never had any.
        if (error.Code() != E_SERVER_UNAVAILABLE)
            ReportException(error);
    }
}

} // namespace tessaly
