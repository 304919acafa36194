#pragma once

#include "shared/automation/deferred_calls.h"
#include "shelf/document/shelf_doc.h"

namespace tessaly {

struct CSearchCriteria;

/// The ways into a search through the albums, of which one runs at a time.
class SearchCommands {
public:
    explicit SearchCommands(CShelfDoc& doc) : m_doc(doc) {}

    /// Asks what to search for.
    void OnSearchAlbums(QWidget* parent = nullptr);

    /// For album programs: these answer at once, and the search starts when no command is in progress. A name
    /// that no album has means all albums. Field ids after the ninth are ignored.
    Result SearchAlbums(const QString& keywords, bool matchAll, const QString& albumName,
                        const QList<int>& fieldIds);
    Result SearchAlbumsByDate(double from, double to, const QString& albumName);

private:
    Result Queue(const CSearchCriteria& criteria);
    void RunAlbumSearch(const CSearchCriteria& criteria);

    CShelfDoc& m_doc;
    bool m_running = false;
    DeferredCalls m_requests;
};

} // namespace tessaly
