#include "shared/cache/picture_lru.h"

namespace tessaly {
namespace {

constexpr qint64 kEntryOverhead = 188;
constexpr int kSpareEntries = 3;

} // namespace

const CachedPicture* PictureLru::Find(const QString& key) const
{
    const auto found = m_index.constFind(key);
    return found == m_index.cend() ? nullptr : &found.value()->cached;
}

void PictureLru::MarkUsed(const QString& key)
{
    if (const auto found = m_index.constFind(key); found != m_index.cend())
        m_entries.splice(m_entries.begin(), m_entries, found.value());
}

void PictureLru::Insert(const QString& key, CachedPicture cached)
{
    Remove(key);
    const qint64 charge = cached.picture.GetDataSize() + kEntryOverhead;
    while (!m_entries.empty() && m_bytesInUse + charge > m_budget)
        Remove(m_entries.back().key);
    m_entries.push_front({key, std::move(cached), charge});
    m_index.insert(key, m_entries.begin());
    m_bytesInUse += charge;
}

void PictureLru::Remove(const QString& key)
{
    if (!m_index.contains(key))
        return;
    const auto entry = m_index.take(key);
    m_bytesInUse -= entry->charge;
    m_entries.erase(entry);
}

void PictureLru::Clear()
{
    m_index.clear();
    m_entries.clear();
    m_bytesInUse = 0;
}

bool PictureLru::IsNearlyFull() const
{
    return Count() > 0 && m_budget - m_bytesInUse < kSpareEntries * (m_bytesInUse / Count());
}

} // namespace tessaly
