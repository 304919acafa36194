#include "slide/show/slide_doc.h"

#include "shared/database/reporting.h"

#include <malloc.h>

namespace tessaly {
namespace {

/// A few screens: enough for the next picture and a look back, however long the show runs.
constexpr qint64 kCacheBudget = 128 << 20;

} // namespace

bool CSlideDoc::Open(const QString& database, const QString& albumId)
{
    DeleteContents();
    m_props = CSlideProps::LoadProfile();
    auto opened = Reported([&] { return OpenDaoDatabase(database); });
    auto pictures = opened ? CAlbumPicSet(*opened).QueryAlbum(albumId) : std::nullopt;
    if (!pictures)
        return false;

    m_database = std::move(opened);
    m_pictures = std::move(*pictures);
    m_albumId = albumId;
    m_cache = std::make_unique<CPicCache>(*m_database, kCacheBudget);
    connect(m_cache.get(), &CPicCache::PictureReady, this, &CSlideDoc::ContinueAhead);
    // Each decoding thread has a heap of its own, which would keep the room of the pictures that were
    // dropped.
    connect(m_cache.get(), &CPicCache::PictureReady, this, [] { malloc_trim(0); });
    return true;
}

void CSlideDoc::DeleteContents()
{
    m_ahead.reset();
    m_cache.reset();
    m_database.reset();
    m_pictures.clear();
    m_albumId.clear();
}

CFieldNameMap CSlideDoc::LoadFieldNames() const
{
    CFieldNameMap names;
    if (m_database)
        names.Load(*m_database, m_albumId);
    return names;
}

void CSlideDoc::SetProps(const CSlideProps& props)
{
    m_props = props;
    m_props.SaveProfile();
}

void CSlideDoc::SetPictureArea(QSize size)
{
    if (m_cache && !size.isEmpty())
        m_cache->SetDisplayOptions({.maxSize = size, .placeholder = false, .askForMissingFiles = false});
}

std::optional<Slide> CSlideDoc::FindSlide(std::optional<qsizetype> from, Direction direction)
{
    const MessageCapture silence;
    const qsizetype step = static_cast<int>(direction);
    const qsizetype count = std::ssize(m_pictures);
    const qsizetype beforeStart = direction == Direction::Forward ? -1 : count;
    for (qsizetype index = from.value_or(beforeStart) + step; index >= 0 && index < count; index += step) {
        const QString picId = m_pictures[index].picId;
        if (const QImage image = m_cache->GetPicture(picId).picture.ToImage(); !image.isNull())
            return Slide{index, image, CPicInfoSet(*m_database).GetPicInfo(picId).value_or(CPicInfo())};
    }
    return std::nullopt;
}

void CSlideDoc::DecodeAhead(qsizetype from, Direction direction)
{
    m_cache->WithdrawAllExcept();
    m_ahead = Search{.from = from, .index = from, .direction = direction};
    ContinueAhead();
}

void CSlideDoc::ContinueAhead()
{
    const qsizetype count = std::ssize(m_pictures);
    while (m_ahead) {
        const qsizetype next = (m_ahead->index + static_cast<int>(m_ahead->direction) + count) % count;
        const auto cached = m_cache->Lookup(m_pictures[next].picId);
        if (next == m_ahead->from || (cached && cached->error == PicLoadError::None))
            m_ahead.reset();
        else if (cached)
            m_ahead->index = next;
        else
            return m_cache->Request(m_pictures[next].picId, LoadPriority::Ahead);
    }
}

} // namespace tessaly
