#pragma once

#include "shared/database/album_set.h"
#include "shared/database/pictures.h"

namespace tessaly::testkit {

/// A fresh copy of the installed empty library, open. Its helpers throw when they fail. It needs no test
/// framework, so benchmarks use it too; link tests_kit_library.
class TestLibrary {
public:
    /// In the home folder, which is private in tests.
    TestLibrary();
    explicit TestLibrary(const QString& path, const QString& installedTemplate = "Tessaly.mdb");

    const QString& Path() const { return m_database->Path(); }
    LibraryDatabase& Database() const { return *m_database; }

    /// These add at the end and answer the new id.
    QString AddAlbum(const QString& name);
    QString AddAlbum(CAlbumRecord record);
    void AddDeletedPicturesAlbum();
    /// The picture is stored in the form it has.
    QString AddPicture(const QString& albumId, const CPicture& picture, const CPicInfo& info = {},
                       const CPicture& thumbnail = {});
    /// A JPEG of one colour, with a thumbnail.
    QString AddStoredPicture(const QString& albumId, const QString& name, QSize size = {64, 48},
                             QColor color = Qt::red);
    /// Named after the file, which need not exist; no thumbnail.
    QString AddLinkedPicture(const QString& albumId, const QString& path);

    /// Quickly appends pictures named "Picture <n>", with n and the dates in no order, and answers their ids.
    /// Each gets `picture` and `thumbnail` as its data, unless empty; a link keeps the file small.
    QStringList Fill(const QString& albumId, int count, const CPicture& picture = {},
                     const CPicture& thumbnail = {});

    /// What the sqlite3 shell prints for these statements, trimmed: "a|b\nc|d".
    QString Sql(const QString& statements) const;

private:
    std::unique_ptr<LibraryDatabase> m_database;
    int m_filled = 0;
};

/// The same for any file.
QString Sql(const QString& path, const QString& statements);

enum class DamagedPage {
    Root,
    Overflow, ///< the first that holds the rest of a row too long for its page
};

/// A copy of the database beside it, named after the table or index, with garbage over the head of one of
/// its pages.
QString DamagedCopy(const QString& path, const QString& table, DamagedPage which = DamagedPage::Root);

/// A picture that holds these bytes, whatever they are.
CPicture PictureOfBytes(const QByteArray& bytes, PicStorage storage = PicStorage::Lossless);

/// A stored JPEG of one colour.
CPicture JpegPicture(QSize size, QColor color = Qt::red);

} // namespace tessaly::testkit
