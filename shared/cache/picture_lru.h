#pragma once

#include "shared/cache/cached_picture.h"

#include <QHash>

#include <list>

namespace tessaly {

/// Pictures by key within a memory budget; those unused for longest make room.
class PictureLru {
public:
    explicit PictureLru(qint64 budget) : m_budget(budget) {}
    Q_DISABLE_COPY_MOVE(PictureLru)

    /// Valid until the next change.
    const CachedPicture* Find(const QString& key) const;
    void MarkUsed(const QString& key);

    /// A picture larger than the whole budget is kept too, alone.
    void Insert(const QString& key, CachedPicture cached);
    void Remove(const QString& key);
    void Clear();

    qsizetype Count() const { return m_index.size(); }
    /// There is no room for three more pictures of the average size.
    bool IsNearlyFull() const;

private:
    struct Entry {
        QString key;
        CachedPicture cached;
        qint64 charge;
    };

    std::list<Entry> m_entries; ///< the most recently used first
    QHash<QString, std::list<Entry>::iterator> m_index;
    qint64 m_budget;
    qint64 m_bytesInUse = 0;
};

} // namespace tessaly
