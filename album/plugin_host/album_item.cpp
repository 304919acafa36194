#include "album/plugin_host/album_item.h"

#include "shared/plugin/pi_picture.h"

namespace tessaly {

static_assert(IPIAlbumItem::kUnknownVolume == kAnyVolume);

CPIAlbumItem::CPIAlbumItem(std::weak_ptr<HostedAlbum> album, QString picId)
    : m_album(std::move(album)), m_picId(std::move(picId))
{
}

std::shared_ptr<HostedAlbum> CPIAlbumItem::Album() const
{
    const auto album = m_album.lock();
    if (album)
        album->waitingCalls.Answer();
    return album && album->doc.Pictures().Contains(m_picId) ? album : nullptr;
}

template <typename Value, typename Body>
Answer<Value> CPIAlbumItem::FromAlbum(const Body& body) const
{
    return AnsweringMethod<Value>(kId, [&]() -> Answer<Value> {
        const auto album = Album();
        return album ? body(*album) : E_PI_NODOCUMENT;
    });
}

template <typename Value, typename Read>
Answer<Value> CPIAlbumItem::FromInfo(const Read& read) const
{
    return FromAlbum<Value>([&](HostedAlbum& album) -> Answer<Value> {
        const auto info = album.records.Info(m_picId);
        return info ? Answer<Value>(std::invoke(read, *info)) : E_FAIL;
    });
}

Answer<QString> CPIAlbumItem::GetID()
{
    return m_picId;
}

Answer<QString> CPIAlbumItem::GetName()
{
    return FromInfo<QString>(&CPicInfo::name);
}

Answer<QString> CPIAlbumItem::GetDescription()
{
    return FromInfo<QString>(&CPicInfo::description);
}

Answer<QDateTime> CPIAlbumItem::GetDate()
{
    return FromInfo<QDateTime>(&CPicInfo::dateModified);
}

Answer<QString> CPIAlbumItem::GetSourcePath()
{
    return FromInfo<QString>(&CPicInfo::source);
}

Answer<PISourceType> CPIAlbumItem::GetSourceType()
{
    return FromInfo<PISourceType>(
        [](const CPicInfo& info) { return static_cast<PISourceType>(info.sourceType); });
}

Answer<IPIAlbumItem::Link> CPIAlbumItem::GetStorage()
{
    return FromAlbum<Link>([this](HostedAlbum& album) -> Answer<Link> {
        const Found<LinkedFile> link = album.records.Link(m_picId);
        if (!link)
            return link.failed ? E_FAIL : E_PI_NOTLINKED;
        return Link{link->path, link->serial};
    });
}

Answer<QString> CPIAlbumItem::GetSoundFile()
{
    return FromInfo<QString>([](const CPicInfo& info) {
        return Answer<QString>(info.audioFile, info.audioFile.isEmpty() ? S_FALSE : S_OK);
    });
}

Answer<PIPicturePtr> CPIAlbumItem::GetPicture(Kind kind)
{
    return FromAlbum<PIPicturePtr>([&](HostedAlbum& album) -> Answer<PIPicturePtr> {
        if (kind == Kind::Thumbnail)
            album.thumbnails.FinishPicture(m_picId);
        auto picture = album.doc.LoadPicture(m_picId, static_cast<BlobKind>(kind));
        if (!picture)
            return E_FAIL;
        if (picture->Storage() == PicStorage::Linked) {
            const auto link = picture->FindLinkedFile();
            if (!link)
                return E_FAIL;
            picture->SetLinkedFile(*link);
        }
        return CPIPicture::Create(std::move(*picture));
    });
}

Result CPIAlbumItem::SetPicture(IPIPicture& picture)
{
    return InterfaceMethod(kId, [&] {
        const auto album = Album();
        if (!album)
            return E_PI_NODOCUMENT;
        if (!album->CheckWritable())
            return E_ACCESSDENIED;
        album->thumbnails.FinishPicture(m_picId);
        const auto record = PrepareEdit(album->doc, m_picId);
        return record ? StorePlugInEdit(album->doc, *record, CPIPicture::ContentsOf(&picture)) : E_FAIL;
    });
}

Answer<QString> CPIAlbumItem::GetFieldText(PIField field)
{
    const auto id = static_cast<DataFieldId>(field);
    return FromInfo<QString>([id](const CPicInfo& info) {
        return IsDataField(id) ? Answer<QString>(info.GetFieldText(id)) : E_INVALIDARG;
    });
}

Result StorePlugInEdit(CAlbumDoc& doc, const CPicEditRecord& record, CPicture edited)
{
    if (!doc.CheckWritable())
        return E_ACCESSDENIED;
    return edited.Decompress() && StoreEditedPicture(doc, record, edited) ? S_OK : E_FAIL;
}

} // namespace tessaly
