#pragma once

#include "album/document/album_doc.h"

namespace tessaly {

/// The information and the links of an album's pictures, for a plug-in that may walk all of them. A few are
/// read one by one; when it goes on asking, all are read by one query. A picture that changes is read anew.
class AlbumRecords : public QObject {
public:
    explicit AlbumRecords(CAlbumDoc& doc);

    std::optional<CPicInfo> Info(const QString& picId);
    /// Nothing for a picture in the database; `failed` when it has no data.
    Found<LinkedFile> Link(const QString& picId);

private:
    void ReadAllInfos();
    void ReadAllLinks();

    CAlbumDoc& m_doc;
    QHash<QString, CPicInfo> m_infos;
    QHash<QString, LinkedFile> m_links;
    qint64 m_infoReads = 0;
    qint64 m_linkReads = 0;
};

} // namespace tessaly
