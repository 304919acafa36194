#include "album/document/picture_selection.h"

namespace tessaly {

bool PictureSelection::IsSelected(const QString& id) const
{
    return m_all ? m_pictures.Contains(id) : m_selected.contains(id);
}

int PictureSelection::GetSelectedCount() const
{
    return m_all ? m_pictures.Count() : static_cast<int>(m_selected.size());
}

bool PictureSelection::IsAnyOtherSelected(const QString& except) const
{
    return GetSelectedCount() > (IsSelected(except) ? 1 : 0);
}

QStringList PictureSelection::SelectedIds() const
{
    if (m_all)
        return m_pictures.Ids();
    QStringList ids;
    for (const QString& id : m_pictures.Ids()) {
        if (IsSelected(id))
            ids << id;
    }
    return ids;
}

QString PictureSelection::GetCommandItem()
{
    Select(m_current, Others::Deselect);
    return m_current;
}

void PictureSelection::Select(const QString& id, Others others)
{
    Select(QStringList{id}, others);
}

void PictureSelection::Select(const QStringList& ids, Others others)
{
    QStringList held = ids;
    held.removeIf([this](const QString& id) { return !m_pictures.Contains(id); });
    if (held.isEmpty())
        return;
    if (others == Others::Deselect)
        Clear();
    for (const QString& id : std::as_const(held))
        m_selected.insert(id);
    m_current = m_anchor = held.last();
    emit Changed();
}

void PictureSelection::Deselect(const QString& id)
{
    if (!IsSelected(id) || !IsAnyOtherSelected(id))
        return;
    if (std::exchange(m_all, false))
        m_selected = {m_pictures.Ids().begin(), m_pictures.Ids().end()};
    m_selected.remove(id);
    m_current = m_anchor = id;
    emit Changed();
}

void PictureSelection::SelectRange(const QString& id, Others others)
{
    const int from = m_pictures.IndexOf(m_anchor);
    const int to = m_pictures.IndexOf(id);
    if (from == PictureList::kNone || to == PictureList::kNone) {
        Select(id, Others::Deselect);
        return;
    }
    if (others == Others::Deselect)
        Clear();
    for (int index = std::min(from, to); index <= std::max(from, to); ++index)
        m_selected.insert(m_pictures.IdAt(index));
    m_current = id;
    emit Changed();
}

void PictureSelection::SelectAll()
{
    m_all = !m_pictures.IsEmpty();
    if (m_current.isEmpty())
        m_current = m_anchor = m_pictures.IdAt(0);
    emit Changed();
}

void PictureSelection::Clear()
{
    m_all = false;
    m_selected.clear();
}

void PictureSelection::Reset()
{
    Clear();
    m_current = m_anchor = m_pictures.IdAt(0);
    if (!m_current.isEmpty())
        m_selected.insert(m_current);
    emit Changed();
}

void PictureSelection::ForgetRemoved(const QSet<QString>& ids, int index)
{
    for (const QString& id : ids)
        m_selected.remove(id);
    if (ids.contains(m_anchor))
        m_anchor.clear();

    if (GetSelectedCount() == 0) {
        Clear();
        m_current = m_anchor = m_pictures.IdAt(std::min(index, m_pictures.Count() - 1));
        if (!m_current.isEmpty())
            m_selected.insert(m_current);
    } else if (ids.contains(m_current)) {
        m_current = m_anchor =
            *std::ranges::find_if(m_pictures.Ids(), [this](const QString& id) { return IsSelected(id); });
    }
    emit Changed();
}

} // namespace tessaly
