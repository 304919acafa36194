#pragma once

#include <QHash>
#include <QSet>
#include <QStringList>

namespace tessaly {

/// The ids of an album's pictures, in order. Pictures are known by id everywhere, never by pointer or by a
/// kept index, so nothing dangles when another program changes the album.
class PictureList {
public:
    static constexpr int kNone = -1;

    int Count() const { return static_cast<int>(m_ids.size()); }
    bool IsEmpty() const { return m_ids.isEmpty(); }
    const QStringList& Ids() const { return m_ids; }

    /// Empty for an index outside the list.
    QString IdAt(int index) const { return m_ids.value(index); }
    int IndexOf(const QString& id) const;
    bool Contains(const QString& id) const { return IndexOf(id) != kNone; }

    void Assign(QStringList ids);
    void Insert(int index, const QStringList& ids);
    /// Answers the lowest index that one of them had, or kNone.
    int Remove(const QSet<QString>& ids);

private:
    QStringList m_ids;
    // The index is filled on demand, and is true for the first m_indexed pictures.
    mutable QHash<QString, int> m_index;
    mutable int m_indexed = 0;
};

} // namespace tessaly
