#include "album/document/picture_list.h"

namespace tessaly {

int PictureList::IndexOf(const QString& id) const
{
    if (id.isEmpty())
        return kNone;
    if (const int known = m_index.value(id, kNone); known != kNone && IdAt(known) == id)
        return known;
    while (m_indexed < Count()) {
        const int index = m_indexed++;
        m_index.insert(m_ids[index], index);
        if (m_ids[index] == id)
            return index;
    }
    return kNone;
}

void PictureList::Assign(QStringList ids)
{
    m_ids = std::move(ids);
    m_index.clear();
    m_indexed = 0;
}

void PictureList::Insert(int index, const QStringList& ids)
{
    m_ids.append(ids);
    std::rotate(m_ids.begin() + index, m_ids.end() - ids.size(), m_ids.end());
    m_indexed = std::min(m_indexed, index);
}

int PictureList::Remove(const QSet<QString>& ids)
{
    const auto isDoomed = [&](const QString& id) { return ids.contains(id); };
    const auto first = std::ranges::find_if(m_ids, isDoomed);
    if (first == m_ids.end())
        return kNone;

    const int index = static_cast<int>(first - m_ids.begin());
    m_ids.erase(std::remove_if(first, m_ids.end(), isDoomed), m_ids.end());
    for (const QString& id : ids)
        m_index.remove(id);
    m_indexed = std::min(m_indexed, index);
    return index;
}

} // namespace tessaly
