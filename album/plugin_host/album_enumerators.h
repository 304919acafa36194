#pragma once

#include "album/plugin_host/hosted_album.h"
#include "shared/plugin_api/album.h"
#include "shared/plugin_api/method.h"

namespace tessaly {

/// Walks the album in its order. The position is a picture's id, so removing others doesn't disturb it.
class CEnumAlbumItems final : public WithErrorInfo<IEnumAlbumItems> {
public:
    /// The selection is looked at as the walk comes to each picture.
    enum class Cover { All, Selected };

    CEnumAlbumItems(std::weak_ptr<HostedAlbum> album, Cover cover);

    Answer<std::vector<PIAlbumItemPtr>> Next(int count) override;
    Result Skip(int count) override;
    Result Reset() override;
    Answer<EnumAlbumItemsPtr> Clone() override;
    Answer<int> GetCount() override;

private:
    /// Null once the run is over.
    std::shared_ptr<HostedAlbum> Album() const;
    Answer<QStringList> Advance(int count);

    std::weak_ptr<HostedAlbum> m_album;
    Cover m_cover;
    QString m_nextId;    ///< empty at the end
    int m_nextIndex = 0; ///< where that picture stood
};

} // namespace tessaly
