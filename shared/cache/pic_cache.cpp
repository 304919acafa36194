// The cache's contents, and loading at once. Loading in the background is in pic_cache_requests.cpp.

#include "shared/cache/pic_cache.h"

#include "platform/base/errors.h"
#include "platform/base/nested_dispatch.h"
#include "resources/strings/cache.h"
#include "shared/cache/picture_source.h"
#include "shared/database/transactions.h"
#include "shared/drives/locate.h"
#include "shared/picture/crc32.h"
#include "shared/support/message_box.h"
#include "shared/support/resource_library.h"

#include <QPointer>

#include <unistd.h>

namespace tessaly {
namespace {

constexpr qint64 kMinimumBudget = 1 << 20;
constexpr int kShareOfMemory = 20;

/// Another program may have replaced the picture while the user was being asked; that change stands.
void RewriteLink(LibraryDatabase& database, const QString& key, const LinkedFile& from, const LinkedFile& to)
{
    CPicture link;
    link.SetLinkedFile(to);
    RunTransaction(database, [&] {
        CKVPicSet blobs(database);
        const auto present = blobs.ReadLink(key);
        return present && *present == from && blobs.WritePrepared(key, BlobKind::Picture, link);
    });
}

} // namespace

qint64 CPicCache::DefaultBudget()
{
    const qint64 memory = qint64{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE);
    return std::max(memory / kShareOfMemory, kMinimumBudget);
}

CPicCache::CPicCache(LibraryDatabase& database, qint64 budget) : m_database(database), m_pictures(budget)
{
    m_startTimer.setSingleShot(true);
    m_startTimer.callOnTimeout(this, &CPicCache::StartJobs);
}

CPicCache::~CPicCache()
{
    RemoveAll();
    m_pool.waitForDone();
}

void CPicCache::SetDisplayOptions(const DisplayOptions& options)
{
    if (options == m_options)
        return;
    // The drive map stays, or every step of resizing a window would ask for the same disks again.
    Clear();
    m_options = options;
    m_placeholder.Empty();
}

CachedPicture CPicCache::GetPicture(const QString& key)
{
    if (m_resolvingLink)
        return {};
    if (const auto cached = Lookup(key); cached && !cached->provisional)
        return *cached;

    PictureSource source;
    try {
        source = ReadSource(m_database, key, m_options);
    } catch (const DatabaseError& locked) {
        ReportException(locked); // and nothing is kept, so that the next request reads it
        return {};
    }
    if (source.NeedsLinkedFile() && !ResolveLink(source))
        return {};
    const CachedPicture cached = DecodeSource(source, m_options);
    m_pictures.Insert(key, cached);
    return WithPlaceholder(cached);
}

std::optional<CachedPicture> CPicCache::Lookup(const QString& key, MarkUsed mark)
{
    const CachedPicture* cached = m_pictures.Find(key);
    if (!cached)
        return std::nullopt;
    if (mark == MarkUsed::Yes)
        m_pictures.MarkUsed(key);
    return WithPlaceholder(*cached);
}

CachedPicture CPicCache::WithPlaceholder(CachedPicture cached)
{
    if (cached.error == PicLoadError::None || !m_options.placeholder)
        return cached;
    if (m_placeholder.IsEmpty()) {
        const QSize size = kThumbnailSize * m_options.devicePixelRatio;
        m_placeholder.LoadFromResource(":/art/cache/placeholder.svg",
                                       m_options.maxSize.isEmpty() ? size
                                                                   : size.boundedTo(m_options.maxSize));
    }
    cached.picture = m_placeholder;
    return cached;
}

bool CPicCache::ResolveLink(PictureSource& source)
{
    // Each step may dispatch events, and one of them may close the album.
    const QPointer alive(this);
    const NestedDispatch dispatch;
    m_resolvingLink = true;

    const LinkedFile stored = *source.link;
    const LocatedFile located =
        LocatePictureFile(stored, m_options.askForMissingFiles ? AskUser::Yes : AskUser::No);
    const bool updateAll = alive && located.how == Located::ByUser &&
                           Ask({.text = LoadString(ids::UpdateOtherMovedPictures)}) == QMessageBox::Yes;
    if (alive && located && located.how != Located::AsStored)
        RewriteLink(m_database, source.key, stored, located.file);
    if (alive && updateAll)
        CKVPicSet(m_database).UpdateFileLinks();
    if (!alive)
        return false;

    source.link = located.file;
    source.error = located ? PicLoadError::None : PicLoadError::FileNotFound;
    m_resolvingLink = false;
    m_startTimer.start(0);
    return true;
}

void CPicCache::Remove(const QString& key)
{
    Withdraw(key);
    m_pictures.Remove(key);
}

void CPicCache::RemoveAll()
{
    Clear();
    ClearDriveMap();
}

void CPicCache::Clear()
{
    WithdrawAllExcept();
    m_pictures.Clear();
}

bool CPicCache::DropIfStored(const QString& key, std::uint32_t pictureChecksum,
                             std::uint32_t thumbnailChecksum)
{
    const bool byThumbnail = m_options.thumbnails && thumbnailChecksum != 0;
    const std::uint32_t checksum = byThumbnail ? thumbnailChecksum : pictureChecksum;
    const auto stored =
        CKVPicSet(m_database).ReadBlob(key, byThumbnail ? BlobKind::Thumbnail : BlobKind::Picture);
    if (!stored || stored->IsEmpty() || (checksum != 0 && Crc32(stored->Data()) != checksum))
        return false;
    Remove(key);
    return true;
}

} // namespace tessaly
