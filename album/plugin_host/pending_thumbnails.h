#pragma once

#include "album/document/album_doc.h"
#include "shared/transfer/picture_pipeline.h"

#include <QDeadlineTimer>

namespace tessaly {

/// Makes thumbnails on all cores while a plug-in goes on adding pictures, and stores them in batches. A
/// picture of which none can be made is left without.
class PendingThumbnails {
public:
    explicit PendingThumbnails(CAlbumDoc& doc) : m_doc(doc) {}

    /// Waits while too many are under way.
    void Add(const QString& picId, const CPicture& picture);
    /// Before that picture's thumbnail is read or replaced.
    void FinishPicture(const QString& picId);
    void Finish();

private:
    qsizetype UnderWay() const { return m_picIds.size() - std::ssize(m_made); }
    void Collect(std::chrono::milliseconds patience);
    void Store();

    CAlbumDoc& m_doc;
    PicturePipeline m_pipeline;
    QStringList m_picIds;         ///< in the pipeline's order
    std::vector<CPicture> m_made; ///< the thumbnails of the first of them
    QDeadlineTimer m_nextStore;
};

} // namespace tessaly
