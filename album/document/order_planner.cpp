#include "album/document/order_planner.h"

#include "resources/strings/album.h"
#include "shared/database/keys.h"
#include "shared/support/progress_dialog.h"

namespace tessaly {
namespace {

std::optional<QString> KeyBetween(const QString& low, const QString& high)
{
    const auto key = high.isEmpty() ? OrderKeyAfter(low) : OrderKeyBetween(low, high);
    // Neighbours with equal keys, as a damaged album may have, have nothing between them.
    return key && low < *key && (high.isEmpty() || *key < high) ? key : std::nullopt;
}

std::optional<QStringList> SuccessiveKeys(QString low, const QString& high, qsizetype count)
{
    QStringList keys;
    while (keys.size() < count) {
        const auto key = KeyBetween(low, high);
        if (!key)
            return std::nullopt;
        low = *key;
        keys << low;
    }
    return keys;
}

// Successive keys grow by a letter for every few pictures. Many pictures get one key with suffixes.
std::optional<QStringList> SuffixedKeys(const QString& low, const QString& high, qsizetype count)
{
    const auto stem = KeyBetween(low, high);
    if (!stem || high.startsWith(*stem))
        return std::nullopt;
    QStringList keys = FreshOrderKeys(count);
    for (QString& key : keys)
        key.prepend(*stem);
    return keys.last().size() <= kMaxOrderKeyLength ? std::optional(keys) : std::nullopt;
}

bool RenumberAlbum(CAlbumPicSet& rows, const QString& albumId)
{
    const auto pictures = rows.QueryAlbum(albumId);
    if (!pictures)
        return false;
    QStringList picIds;
    for (const AlbumPicture& picture : *pictures)
        picIds << picture.picId;

    CDlgProgress progress(ids::UpdatingIndexTitle, ids::UpdatingIndex, Animation::Sort, StopButton::Hidden);
    progress.Create();
    progress.SetRange(0, static_cast<int>(picIds.size()));
    return rows.Renumber(albumId, picIds, [&](qsizetype done) {
        progress.SetPos(static_cast<int>(done));
        return true;
    });
}

} // namespace

std::optional<QStringList> PlanOrderKeys(LibraryDatabase& database, const QString& albumId,
                                         const QString& afterId, const QString& beforeId, qsizetype count)
{
    CAlbumPicSet rows(database);
    const auto plan = [&]() -> std::optional<QStringList> {
        const QString low = rows.QueryPicture(albumId, afterId).value_or(AlbumPicture{}).orderKey;
        const QString high = rows.QueryPicture(albumId, beforeId).value_or(AlbumPicture{}).orderKey;
        const auto keys = SuccessiveKeys(low, high, count);
        return keys ? keys : SuffixedKeys(low, high, count);
    };
    if (auto keys = plan())
        return keys;
    return RenumberAlbum(rows, albumId) ? plan() : std::nullopt;
}

} // namespace tessaly
