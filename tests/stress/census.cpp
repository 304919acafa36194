#include "tests/stress/census.h"

#include "platform/sql/database.h"
#include "platform/sql/transaction.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>

namespace tessaly::stress {
namespace {

constexpr char kPictureBlob[] = "0";
constexpr char kLinkedFormat = 9; // the storage kind of a link, which holds the path and a zero byte

struct Blob {
    QString format;
    qint64 total = -1;
    qint64 covered = 0;
    qint64 segments = 0;
    QCryptographicHash digest{QCryptographicHash::Sha1};
    QByteArray head;
};

using BlobKey = std::pair<QString, QString>; // picture id, blob kind

void CheckIntegrity(sql::Database& database, QStringList& faults)
{
    sql::Rows rows = database.Query("PRAGMA integrity_check");
    QStringList answer;
    while (rows.Next())
        answer << rows.Text(0);
    if (answer != QStringList{"ok"})
        faults << "integrity check: " + answer.join("; ");
}

/// Segments are numbered from 0, follow each other without a gap and add up to the total size that each
/// of them states.
std::map<BlobKey, Blob> ReadBlobs(sql::Database& database, Census& census)
{
    std::map<BlobKey, Blob> blobs;
    sql::Rows rows = database.Query(
        "SELECT BLOB_PERSON_ID, BLOB_IMAGE_ID, BLOB_SEGMENT_NO, BLOB_SEG_OFFSET, BLOB_TOTAL_SIZE, "
        "BLOB_FORMAT, "
        "BLOB_SEGMENT FROM KV_BLOB ORDER BY BLOB_PERSON_ID, BLOB_IMAGE_ID, CAST(BLOB_SEGMENT_NO AS INTEGER)");
    while (rows.Next()) {
        const BlobKey key{rows.Text(0), rows.Text(1)};
        Blob& blob = blobs[key];
        const QString where = QString("blob %1/%2: ").arg(key.first, key.second);
        const QByteArrayView bytes = rows.Bytes(6);
        if (blob.segments == 0) {
            blob.format = rows.Text(5);
            blob.total = rows.Text(4).toLongLong();
            blob.head = bytes.first(std::min<qsizetype>(bytes.size(), 4096)).toByteArray();
        }
        if (rows.Text(2).toLongLong() != blob.segments || rows.Text(3).toLongLong() != blob.covered)
            census.faults << where + QString("segment %1 at %2 follows %3 segments of %4 bytes")
                                         .arg(rows.Text(2), rows.Text(3))
                                         .arg(blob.segments)
                                         .arg(blob.covered);
        if (rows.Text(4).toLongLong() != blob.total || rows.Text(5) != blob.format)
            census.faults << where + "segments disagree on the size or the format";
        blob.digest.addData(bytes);
        blob.covered += bytes.size();
        ++blob.segments;
    }
    for (const auto& [key, blob] : blobs) {
        census.segmentedBlobs += blob.segments > 1;
        if (blob.covered != blob.total)
            census.faults << QString("blob %1/%2: %3 of %4 bytes")
                                 .arg(key.first, key.second)
                                 .arg(blob.covered)
                                 .arg(blob.total);
    }
    return blobs;
}

/// Each album has an id, a name and an order key of its own, and so has each of its pictures. An album may
/// hold a picture more than once.
void CheckKeys(sql::Database& database, QStringList& faults)
{
    sql::Rows albums = database.Query(
        "SELECT ALBUMID, count(*), count(ALBUMNAME), sum(coalesce(ORDERINDEX, '') = '') FROM KV_ALBUMS "
        "GROUP BY ALBUMID HAVING count(*) > 1 OR count(ALBUMNAME) < count(*) OR sum(coalesce(ORDERINDEX, '') "
        "= '') "
        "OR coalesce(ALBUMID, '') = ''");
    while (albums.Next())
        faults << QString("album %1: %2 rows, %3 named, %4 without an order key")
                      .arg(albums.Text(0))
                      .arg(albums.Integer(1))
                      .arg(albums.Integer(2))
                      .arg(albums.Integer(3));
    sql::Rows keys =
        database.Query("SELECT ALBUMID, ORDERINDEX, count(*) FROM KV_ALBUMPICS "
                       "GROUP BY ALBUMID, ORDERINDEX HAVING count(*) > 1 OR coalesce(ORDERINDEX, '') = ''");
    while (keys.Next())
        faults << QString("album %1: %2 pictures have the order key '%3'")
                      .arg(keys.Text(0))
                      .arg(keys.Integer(2))
                      .arg(keys.Text(1));
    sql::Rows twice = database.Query(
        "SELECT ALBUMID, PICID, count(*) FROM KV_ALBUMPICS GROUP BY ALBUMID, PICID HAVING count(*) > 1");
    while (twice.Next())
        faults << QString("album %1 holds picture %2 %3 times")
                      .arg(twice.Text(0), twice.Text(1))
                      .arg(twice.Integer(2));
}

} // namespace

QStringList Census::PicturesOf(const QString& albumId) const
{
    QStringList picIds;
    for (const auto& [picId, picture] : pictures.asKeyValueRange()) {
        if (picture.albumId == albumId)
            picIds << picId;
    }
    picIds.sort();
    return picIds;
}

Census TakeCensus(const QString& libraryPath)
{
    Census census;
    sql::Database database(libraryPath, sql::Access::ReadOnly);
    const sql::Transaction snapshot(database, sql::Intent::Read);
    CheckIntegrity(database, census.faults);
    CheckKeys(database, census.faults);
    std::map<BlobKey, Blob> blobs = ReadBlobs(database, census);

    sql::Rows order = database.Query("SELECT ALBUMID, PICID FROM KV_ALBUMPICS ORDER BY ALBUMID, ORDERINDEX");
    while (order.Next())
        census.orders[order.Text(0)] << order.Text(1);

    sql::Rows rows = database.Query(
        "SELECT p.ALBUMID, p.PICID, (SELECT count(*) FROM KV_ALBUMS a WHERE a.ALBUMID = p.ALBUMID), "
        "(SELECT count(*) FROM KV_PICINFO i WHERE i.PICID = p.PICID) FROM KV_ALBUMPICS p");
    while (rows.Next()) {
        const QString albumId = rows.Text(0), picId = rows.Text(1);
        const QString where = QString("picture %1 of album %2: ").arg(picId, albumId);
        if (rows.Integer(2) != 1)
            census.faults << where + QString("%1 album rows").arg(rows.Integer(2));
        if (rows.Integer(3) != 1)
            census.faults << where + QString("%1 information rows").arg(rows.Integer(3));
        const auto blob = blobs.find({picId, kPictureBlob});
        if (blob == blobs.end() || blob->second.total <= 0) {
            census.faults << where + "no picture";
            continue;
        }
        StoredPicture& picture = census.pictures[picId];
        picture.albumId = albumId;
        picture.digest = blob->second.format.toUtf8() + blob->second.digest.result();
        if (blob->second.format == QString(QChar(kLinkedFormat)))
            picture.linkedPath = QString::fromUtf8(blob->second.head.left(blob->second.head.indexOf('\0')));
        census.digests.insert(picture.digest);
    }
    return census;
}

std::optional<QString> FindUnsorted(const QString& libraryPath, const QString& albumId, int field,
                                    bool descending)
{
    static constexpr std::array kColumns{"NAME",  "DATECREATED", "DATEMODIFIED", "SOURCE", "DESCRIPTION",
                                         "DATA1", "DATA2",       "DATA3",        "MEMO1"};
    const bool isDate = field == 1 || field == 2;
    sql::Database database(libraryPath, sql::Access::ReadOnly);
    sql::Rows rows =
        database.Query(std::string("SELECT PICID, ") + kColumns.at(static_cast<std::size_t>(field)) +
                           " FROM KV_ALBUMPICS JOIN KV_PICINFO USING (PICID) WHERE ALBUMID = ? "
                           "ORDER BY ORDERINDEX",
                       albumId);
    std::optional<QVariant> previous;
    while (rows.Next()) {
        const QVariant value = rows.IsNull(1) ? QVariant()
                               : isDate       ? QVariant(rows.Real(1))
                                              : QVariant(rows.Text(1));
        if (previous) {
            // Nothing sorts before a missing value.
            const int comparison =
                previous->isNull() || value.isNull() ? int(value.isNull()) - int(previous->isNull())
                : isDate
                    ? (previous->toDouble() > value.toDouble()) - (previous->toDouble() < value.toDouble())
                    : QString::compare(previous->toString(), value.toString(), Qt::CaseInsensitive);
            if (descending ? comparison < 0 : comparison > 0)
                return rows.Text(0);
        }
        previous = value;
    }
    return std::nullopt;
}

QHash<QString, QByteArray> FileChecksums(const QString& folder)
{
    QHash<QString, QByteArray> checksums;
    for (QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        QFile file(files.next());
        QCryptographicHash hash(QCryptographicHash::Sha1);
        if (file.open(QIODevice::ReadOnly) && hash.addData(&file))
            checksums.insert(file.fileName(), hash.result());
    }
    return checksums;
}

} // namespace tessaly::stress
