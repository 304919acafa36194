#include "album/plugin_host/album_enumerators.h"

#include "album/plugin_host/album_item.h"
#include "platform/modules/error_info.h"

namespace tessaly {

CEnumAlbumItems::CEnumAlbumItems(std::weak_ptr<HostedAlbum> album, Cover cover)
    : m_album(std::move(album)), m_cover(cover)
{
    Reset();
}

std::shared_ptr<HostedAlbum> CEnumAlbumItems::Album() const
{
    const auto album = m_album.lock();
    if (album)
        album->waitingCalls.Answer();
    return album;
}

Answer<QStringList> CEnumAlbumItems::Advance(int count)
{
    modules::ClearErrorInfo();
    const auto album = Album();
    if (!album)
        return E_PI_NODOCUMENT;
    if (count < 0)
        return E_INVALIDARG;

    const PictureList& pictures = album->doc.Pictures();
    int index = m_nextId.isEmpty() ? pictures.Count() : pictures.IndexOf(m_nextId);
    if (index == PictureList::kNone && m_cover == Cover::All)
        return E_PI_NOTINALBUM;
    if (index == PictureList::kNone)
        index = m_nextIndex;

    QStringList picIds;
    for (; index < pictures.Count() && picIds.size() < count; ++index) {
        if (m_cover == Cover::All || album->doc.Selection().IsSelected(pictures.IdAt(index)))
            picIds << pictures.IdAt(index);
    }
    m_nextId = pictures.IdAt(index);
    m_nextIndex = index;
    return {picIds, picIds.size() == count ? S_OK : S_FALSE};
}

Answer<std::vector<PIAlbumItemPtr>> CEnumAlbumItems::Next(int count)
{
    const Answer<QStringList> picIds = Advance(count);
    std::vector<PIAlbumItemPtr> items;
    for (const QString& picId : picIds.value)
        items.push_back(std::make_shared<CPIAlbumItem>(m_album, picId));
    return {std::move(items), picIds.result};
}

Result CEnumAlbumItems::Skip(int count)
{
    return Advance(count).result;
}

Result CEnumAlbumItems::Reset()
{
    const auto album = Album();
    if (!album)
        return E_PI_NODOCUMENT;
    m_nextIndex = 0;
    m_nextId = album->doc.Pictures().IdAt(0);
    return S_OK;
}

Answer<EnumAlbumItemsPtr> CEnumAlbumItems::Clone()
{
    return EnumAlbumItemsPtr(std::make_shared<CEnumAlbumItems>(*this));
}

Answer<int> CEnumAlbumItems::GetCount()
{
    const auto album = Album();
    if (!album)
        return E_PI_NODOCUMENT;
    return m_cover == Cover::All ? album->doc.Pictures().Count() : album->doc.Selection().GetSelectedCount();
}

} // namespace tessaly
