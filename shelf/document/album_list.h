#pragma once

#include "shelf/document/album_item.h"

#include <QObject>

#include <memory>
#include <unordered_map>

namespace tessaly {

/// The albums of a library in their order, and those of them that the current shelf shows. An item stays at
/// its address until its album is deleted or the library closed. Each change is committed before memory and
/// views follow; a failure queues its message.
class AlbumList : public QObject {
    Q_OBJECT

public:
    using Items = std::vector<CAlbumItem*>;

    /// Shows all albums. The database must stay open until Clear.
    bool Load(LibraryDatabase& database);
    void Clear();

    const Items& All() const { return m_all; }
    /// Deleted Pictures comes last, whatever the shelf.
    const Items& Shown() const { return m_shown; }
    /// -1 when the album isn't shown.
    int ShownIndexOf(const QString& albumId) const;
    /// These three give null when there is none. Names compare without case.
    CAlbumItem* ShownAt(int index) const;
    CAlbumItem* Find(const QString& albumId) const;
    CAlbumItem* FindByName(const QString& name) const;

    /// Gives the album an id and its place: before `beforeId`, or at the end. Without a shelf it gets the
    /// current one, without a date the present.
    CAlbumItem* AddAlbum(CAlbumRecord record, const QString& beforeId = {});
    /// No album, or Deleted Pictures, stands for the end.
    bool MoveAlbum(const QString& albumId, const QString& beforeId);
    bool MoveAlbumToShelf(const QString& albumId, const QString& shelfId);
    /// Writes the name, description, appearance and read-only flag, and tells the album's program.
    bool WriteProperties(const CAlbumRecord& edited);
    /// After the album's program has written them. An empty name leaves the stored one.
    void TakeProperties(const QString& albumId, const QString& name, int type, bool readOnly);
    /// Deletes the row and the field names of an album that has no pictures left, and closes its program.
    bool DeleteEmptyAlbum(const QString& albumId);

signals:
    /// An album was added or moved; it need not be among the shown.
    void AlbumInserted(const QString& albumId);
    /// It is no longer among the shown, and its item may be gone.
    void AlbumRemoved(const QString& albumId);
    void AlbumChanged(const QString& albumId);
    /// Anyone may raise it: the album is to be selected and brought into sight.
    void ShowAlbum(const QString& albumId);

private:
    friend class CShelfDoc;

    void SetShelf(const QString& shelfId);
    void RebuildShown();
    CAlbumItem* Adopt(const CAlbumRecord& record, qsizetype position);
    qsizetype PositionBefore(const QString& beforeId) const;
    bool WritePlace(const Items& others, qsizetype position,
                    const std::function<bool(const QString& key)>& write);
    bool Rewrite(const QString& albumId, const std::function<void(CAlbumRecord&)>& change);

    LibraryDatabase* m_database = nullptr;
    std::unordered_map<QString, std::unique_ptr<CAlbumItem>> m_items;
    Items m_all;
    Items m_shown;
    QString m_shelfId;
};

} // namespace tessaly
