#pragma once

#include "album/document/picture_list.h"

#include <QObject>

namespace tessaly {

enum class Others { Keep, Deselect };

/// Which pictures of the album are selected, which has the focus, and where a Shift range starts. It belongs
/// to the document, so it outlives the views. Ids that the album doesn't hold are ignored.
class PictureSelection : public QObject {
    Q_OBJECT

public:
    explicit PictureSelection(const PictureList& pictures) : m_pictures(pictures) {}

    bool IsSelected(const QString& id) const;
    bool IsAnyOtherSelected(const QString& except = {}) const;
    int GetSelectedCount() const;
    /// In album order.
    QStringList SelectedIds() const;

    /// The picture with the focus; empty when there is none.
    const QString& GetCurrent() const { return m_current; }
    /// For commands on one picture: the current one, which is selected alone first.
    QString GetCommandItem();

    /// The picture also becomes the current one and the anchor.
    void Select(const QString& id, Others others);
    /// Likewise, with the last of them as current and anchor.
    void Select(const QStringList& ids, Others others);
    /// Nothing happens unless another picture stays selected. It becomes the current one and the anchor.
    void Deselect(const QString& id);
    /// From the anchor, which stays, to the picture.
    void SelectRange(const QString& id, Others others);
    void SelectAll();

    /// The first picture alone, or nothing in an empty album.
    void Reset();
    /// After the list has lost these pictures, the first of them at `index`.
    void ForgetRemoved(const QSet<QString>& ids, int index);

signals:
    void Changed();

private:
    void Clear();

    const PictureList& m_pictures;
    bool m_all = false; ///< while set, m_selected means nothing
    QSet<QString> m_selected;
    QString m_current;
    QString m_anchor;
};

} // namespace tessaly
