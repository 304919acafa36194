#include "tests/kit/library/test_library.h"

#include "platform/base/errors.h"
#include "platform/base/folders.h"
#include "shared/database/transactions.h"
#include "shared/support/messages.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcess>

namespace tessaly::testkit {
namespace {

void Require(bool succeeded, const QString& what)
{
    if (!succeeded)
        throw Error(what + " failed. " + TakeComposedMessage().value_or(ComposedMessage{}).text);
}

/// Different for every number, and scattered as random ids are.
QString ScatteredId(qint64 number)
{
    constexpr int kLetters = 26;
    constexpr qint64 kStride = 7'368'787; // shares no factor with the number of ids
    QString id;
    for (qint64 rest = number * kStride; id.size() < kPictureIdLength; rest /= kLetters)
        id.prepend(QChar(u'a' + static_cast<int>(rest % kLetters)));
    return id;
}

QString KeyAfterLastAlbum(LibraryDatabase& database)
{
    sql::Rows last = database.Query("SELECT max(ORDERINDEX) FROM KV_ALBUMS");
    last.Next();
    return OrderKeyAfter(last.Text(0)).value();
}

} // namespace

TestLibrary::TestLibrary() : TestLibrary(QDir::home().filePath("Tessaly.mdb")) {}

TestLibrary::TestLibrary(const QString& path, const QString& installedTemplate)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    Require(QFile::copy(InstalledFile(installedTemplate), path), "Copying the empty database");
    m_database = OpenDaoDatabase(path);
}

QString TestLibrary::AddAlbum(const QString& name)
{
    return AddAlbum({.name = name, .created = QDateTime::currentDateTime()});
}

QString TestLibrary::AddAlbum(CAlbumRecord record)
{
    if (record.orderKey.isEmpty())
        record.orderKey = KeyAfterLastAlbum(Database());
    CAlbumSet albums(Database());
    Require(record.id.isEmpty() ? albums.AddAlbum(record) : albums.InsertAlbum(record), "Adding an album");
    return record.id;
}

void TestLibrary::AddDeletedPicturesAlbum()
{
    AddAlbum({.id = kDeletedPicturesAlbumId, .name = "Deleted Pictures", .type = kDeletedPicturesAlbumType});
}

QString TestLibrary::AddPicture(const QString& albumId, const CPicture& picture, const CPicInfo& info,
                                const CPicture& thumbnail)
{
    PreparedPicture prepared{info, picture, thumbnail};
    std::optional<QString> id;
    const auto add = [&] {
        id = StorePicture(Database(), prepared);
        return id && CAlbumPicSet(Database()).AppendPicture(albumId, *id);
    };
    Require(PrepareForStorage({}, prepared.picture) && RunTransaction(Database(), add), "Adding a picture");
    return *id;
}

QString TestLibrary::AddStoredPicture(const QString& albumId, const QString& name, QSize size, QColor color)
{
    const CPicture picture = JpegPicture(size, color);
    const QDateTime now = QDateTime::currentDateTime();
    return AddPicture(albumId, picture, {.dateCreated = now, .dateModified = now, .name = name},
                      MakeThumbnail(picture));
}

QString TestLibrary::AddLinkedPicture(const QString& albumId, const QString& path)
{
    CPicture link;
    link.SetLinkedFile({.path = path});
    return AddPicture(
        albumId, link,
        {.source = path, .sourceType = SourceType::File, .name = QFileInfo(path).completeBaseName()});
}

QStringList TestLibrary::Fill(const QString& albumId, int count, const CPicture& picture,
                              const CPicture& thumbnail)
{
    constexpr qint64 kShuffle = 1'000'003; // a prime above any count
    constexpr double kFirstDay = 36526;    // 2000-01-01
    constexpr double kPicturesADay = 16;

    LibraryDatabase& database = Database();
    CKVPicSet blobs(database);
    QStringList picIds;
    const auto fill = [&] {
        for (int i = 0; i < count; ++i) {
            QString id;
            do
                id = ScatteredId(++m_filled);
            while (CPicInfoSet(database).HasPicInfo(id));
            const qint64 number = i * kShuffle % count + 1;
            database.Execute(
                "INSERT INTO KV_PICINFO (PICID, NAME, DATECREATED, DATEMODIFIED) VALUES (?1, ?2, ?3, ?3)", id,
                "Picture " + QString::number(number),
                kFirstDay + static_cast<double>(number) / kPicturesADay);
            if (!CAlbumPicSet(database).AppendPicture(albumId, id) ||
                (!picture.IsEmpty() && !blobs.WritePrepared(id, BlobKind::Picture, picture)) ||
                (!thumbnail.IsEmpty() && !blobs.WritePrepared(id, BlobKind::Thumbnail, thumbnail)))
                return false;
            picIds.append(id);
        }
        return true;
    };
    Require(RunTransaction(database, fill), "Filling an album");
    return picIds;
}

QString TestLibrary::Sql(const QString& statements) const
{
    return testkit::Sql(Path(), statements);
}

QString Sql(const QString& path, const QString& statements)
{
    QProcess shell;
    shell.start("sqlite3", {"-bail", "-init", "/dev/null", path, ".timeout 60000", statements});
    if (!shell.waitForFinished(-1) || shell.exitCode() != 0)
        throw Error(statements + ": " + QString::fromUtf8(shell.readAllStandardError()));
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

QString DamagedCopy(const QString& path, const QString& table, DamagedPage which)
{
    const QString copy = QFileInfo(path).dir().filePath(table + ".tsa");
    // Only the file is copied, without its log.
    Sql(path, "PRAGMA wal_checkpoint(TRUNCATE)");
    const qint64 pageSize = Sql(path, "PRAGMA page_size").toLongLong();
    const QString query = which == DamagedPage::Root
                              ? "SELECT rootpage FROM sqlite_schema WHERE name = '%1'"
                              : "SELECT min(pageno) FROM dbstat WHERE name = '%1' AND pagetype = 'overflow'";
    const qint64 page = Sql(path, query.arg(table)).toLongLong();
    Require(page > 0, "Finding the page of " + table + " to damage");
    QFile source(path);
    Require(source.open(QIODevice::ReadOnly), "Reading " + path);
    QByteArray bytes = source.readAll();
    bytes.replace((page - 1) * pageSize, 64, QByteArray(64, '\xee'));
    QFile target(copy);
    Require(target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size(), "Writing " + copy);
    return copy;
}

CPicture PictureOfBytes(const QByteArray& bytes, PicStorage storage)
{
    CPicture picture;
    picture.Attach(bytes, storage);
    return picture;
}

CPicture JpegPicture(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QBuffer file;
    Require(image.save(&file, "JPEG"), "Encoding a JPEG");
    return PictureOfBytes(file.data(), PicStorage::Jpeg);
}

} // namespace tessaly::testkit
