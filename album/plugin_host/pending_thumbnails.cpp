#include "album/plugin_host/pending_thumbnails.h"

#include "shared/database/transactions.h"

#include <QThread>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

/// Keeps the cores busy, yet leaves little to wait for after Stop and few pictures in memory.
constexpr int kPendingPerCore = 3;
constexpr auto kPatience = 10ms;

} // namespace

void PendingThumbnails::Add(const QString& picId, const CPicture& picture)
{
    m_picIds << picId;
    m_pipeline.Add([picture] { return PreparedPicture{.thumbnail = MakeThumbnail(picture)}; });
    Store(0ms);
    while (m_picIds.size() > kPendingPerCore * QThread::idealThreadCount())
        Store(kPatience);
}

void PendingThumbnails::FinishPicture(const QString& picId)
{
    while (m_picIds.contains(picId))
        Store(kPatience);
}

void PendingThumbnails::Finish()
{
    while (!m_picIds.isEmpty())
        Store(kPatience);
}

void PendingThumbnails::Store(std::chrono::milliseconds patience)
{
    const auto outcomes = m_pipeline.Take(patience);
    const QStringList picIds = m_picIds.first(std::ssize(outcomes));
    m_picIds.remove(0, picIds.size());
    if (picIds.isEmpty() || !m_doc.IsLoaded())
        return;

    const auto write = [&](qsizetype item) {
        const auto& made = outcomes[static_cast<std::size_t>(item)].picture;
        // The picture may have been deleted meanwhile.
        return !CPicInfoSet(m_doc.Database()).HasPicInfo(picIds[item]) ||
               CKVPicSet(m_doc.Database())
                   .WritePrepared(picIds[item], BlobKind::Thumbnail, made ? made->thumbnail : CPicture());
    };
    RunInBatches(m_doc.Database(), picIds.size(), write);
    for (const QString& picId : picIds)
        m_doc.RefreshPicture(picId);
}

} // namespace tessaly
