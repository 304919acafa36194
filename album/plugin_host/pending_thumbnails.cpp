#include "album/plugin_host/pending_thumbnails.h"

#include "shared/database/transactions.h"

#include <QThread>

namespace tessaly {
namespace {

using namespace std::chrono_literals;

/// Keeps the cores busy, yet leaves little to wait for after Stop and few pictures in memory.
constexpr int kPendingPerCore = 3;
constexpr auto kPatience = 10ms;
constexpr auto kStoreInterval = 500ms;

} // namespace

void PendingThumbnails::Add(const QString& picId, const CPicture& picture)
{
    m_picIds << picId;
    m_pipeline.Add([picture] { return PreparedPicture{.thumbnail = MakeThumbnail(picture)}; });
    Collect(0ms);
    while (UnderWay() > kPendingPerCore * QThread::idealThreadCount())
        Collect(kPatience);
    if (m_nextStore.hasExpired())
        Store();
}

void PendingThumbnails::FinishPicture(const QString& picId)
{
    if (m_picIds.contains(picId))
        Finish();
}

void PendingThumbnails::Finish()
{
    while (UnderWay() > 0)
        Collect(kPatience);
    Store();
}

void PendingThumbnails::Collect(std::chrono::milliseconds patience)
{
    for (const PicturePipeline::Outcome& outcome : m_pipeline.Take(patience))
        m_made.push_back(outcome.picture ? outcome.picture->thumbnail : CPicture());
}

void PendingThumbnails::Store()
{
    const std::vector<CPicture> made = std::exchange(m_made, {});
    const QStringList picIds = m_picIds.first(std::ssize(made));
    m_picIds.remove(0, picIds.size());
    if (picIds.isEmpty() || !m_doc.IsLoaded())
        return;

    const auto write = [&](qsizetype item) {
        // The picture may have been deleted meanwhile.
        return !CPicInfoSet(m_doc.Database()).HasPicInfo(picIds[item]) ||
               CKVPicSet(m_doc.Database()).WritePrepared(picIds[item], BlobKind::Thumbnail, made[item]);
    };
    RunInBatches(m_doc.Database(), picIds.size(), write);
    for (const QString& picId : picIds)
        m_doc.RefreshPicture(picId);
    m_nextStore.setRemainingTime(kStoreInterval);
}

} // namespace tessaly
