#include "album/plugin_host/album_records.h"

namespace tessaly {
namespace {

constexpr int kSingleReads = 64;

} // namespace

AlbumRecords::AlbumRecords(CAlbumDoc& doc) : m_doc(doc)
{
    connect(&doc, &CAlbumDoc::PictureChanged, this, [this](const QString& picId) {
        m_infos.remove(picId);
        m_links.remove(picId);
    });
    connect(&doc, &CAlbumDoc::AlbumReloaded, this, [this] {
        m_infos.clear();
        m_links.clear();
        m_infoReads = m_linkReads = 0;
    });
}

std::optional<CPicInfo> AlbumRecords::Info(const QString& picId)
{
    if (++m_infoReads == kSingleReads)
        ReadAllInfos();
    const auto kept = m_infos.constFind(picId);
    return kept != m_infos.cend() ? *kept : m_doc.GetPicInfo(picId);
}

Found<LinkedFile> AlbumRecords::Link(const QString& picId)
{
    if (++m_linkReads == kSingleReads)
        ReadAllLinks();
    if (const auto kept = m_links.constFind(picId); kept != m_links.cend())
        return {*kept};

    const CKVPicSet blobs(m_doc.Database());
    const auto facts = blobs.GetBlobFacts(picId, BlobKind::Picture);
    if (facts && facts->storage != PicStorage::Linked)
        return {};
    Found<LinkedFile> link = blobs.ReadLink(picId);
    link.failed = !link;
    return link;
}

void AlbumRecords::ReadAllInfos()
{
    auto infos = CPicInfoSet(m_doc.Database()).QueryAlbum(m_doc.Album().id);
    if (!infos)
        return;
    m_infos.reserve(std::ssize(*infos));
    for (CPicInfo& info : *infos)
        m_infos.emplace(QString(info.picId), std::move(info));
}

void AlbumRecords::ReadAllLinks()
{
    auto links = CKVPicSet(m_doc.Database()).QueryLinks();
    if (!links)
        return;
    m_links.reserve(std::ssize(*links));
    for (PictureLink& link : *links)
        m_links.emplace(std::move(link.picId), std::move(link.file));
}

} // namespace tessaly
