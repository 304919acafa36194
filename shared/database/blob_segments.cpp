#include "shared/database/blob_segments.h"

#include "platform/base/errors.h"
#include "platform/sql/transaction.h"
#include "resources/strings/picture.h"
#include "shared/support/messages.h"

namespace tessaly::segments {
namespace {

struct Segment {
    qint64 rowId;
    qint64 number;
    qint64 offset;
    qint64 length;
    BlobFacts whole;
};

QString KindText(BlobKind kind)
{
    return QString::number(static_cast<int>(kind));
}

PicStorage StorageOf(QByteArrayView format)
{
    const auto storage = static_cast<PicStorage>(format.isEmpty() ? 0 : static_cast<uchar>(format.front()));
    return storage <= PicStorage::Unsized ? storage : PicStorage::Empty;
}

/// In order, without their bytes.
std::vector<Segment> ListSegments(sql::Database& database, const QString& picId, BlobKind kind)
{
    std::vector<Segment> list;
    sql::Rows rows =
        database.Query("SELECT rowid, BLOB_SEGMENT_NO, BLOB_SEG_OFFSET, length(BLOB_SEGMENT), BLOB_FORMAT, "
                       "BLOB_TOTAL_SIZE FROM KV_BLOB WHERE BLOB_PERSON_ID = ? AND BLOB_IMAGE_ID = ?",
                       picId, KindText(kind));
    while (rows.Next()) {
        const qint64 length = rows.Integer(3);
        const qint64 total = rows.Bytes(5).isEmpty() ? length : rows.Integer(5);
        list.push_back(
            {rows.Integer(0), rows.Integer(1), rows.Integer(2), length, {StorageOf(rows.Bytes(4)), total}});
    }
    std::ranges::sort(list, {}, &Segment::number);
    return list;
}

/// The segments that make up `total` bytes without a gap, if they do. Any beyond them are left-overs.
std::optional<std::span<const Segment>> Covering(std::span<const Segment> list, qint64 total)
{
    qint64 offset = 0;
    std::size_t count = 0;
    for (; count < list.size() && offset < total; offset += list[count++].length) {
        const Segment& segment = list[count];
        if (segment.number != static_cast<qint64>(count) || segment.offset != offset || segment.length <= 0)
            return std::nullopt;
    }
    return offset == total ? std::optional(list.first(count)) : std::nullopt;
}

[[noreturn]] void ThrowInvalid()
{
    ReportMessage(ids::ImageDataInvalid);
    throw UserAbort();
}

} // namespace

CPicture ToPicture(Blob blob)
{
    CPicture picture;
    if (!blob.bytes.isEmpty())
        picture.Attach(std::move(blob.bytes), blob.storage);
    return picture;
}

QString FormatColumn(PicStorage storage)
{
    return storage == PicStorage::Empty ? QString() : QString(QChar(static_cast<int>(storage)));
}

std::optional<BlobFacts> ReadFacts(sql::Database& database, const QString& picId, BlobKind kind)
{
    sql::Rows rows =
        database.Query("SELECT BLOB_FORMAT, coalesce(nullif(BLOB_TOTAL_SIZE, ''), length(BLOB_SEGMENT)) "
                       "FROM KV_BLOB WHERE BLOB_PERSON_ID = ? AND BLOB_IMAGE_ID = ?",
                       picId, KindText(kind));
    return rows.Next() ? std::optional(BlobFacts{StorageOf(rows.Bytes(0)), rows.Integer(1)}) : std::nullopt;
}

Blob Read(sql::Database& database, const QString& picId, BlobKind kind)
{
    std::optional<sql::Transaction> snapshot;
    if (!database.InTransaction())
        snapshot.emplace(database, sql::Intent::Read);

    const std::vector<Segment> list = ListSegments(database, picId, kind);
    const BlobFacts whole = list.empty() ? BlobFacts{} : list.front().whole;
    if (whole.storage == PicStorage::Empty || whole.totalSize == 0)
        return {};
    const auto covering = Covering(list, whole.totalSize);
    if (!covering)
        ThrowInvalid();

    Blob blob{whole.storage, {}};
    blob.bytes.reserve(whole.totalSize);
    for (const Segment& segment : *covering) {
        sql::Rows row = database.Query("SELECT BLOB_SEGMENT FROM KV_BLOB WHERE rowid = ?", segment.rowId);
        if (!row.Next() || row.Bytes(0).size() != segment.length)
            ThrowInvalid();
        blob.bytes.append(row.Bytes(0));
    }
    return blob;
}

void Write(sql::Database& database, const QString& picId, BlobKind kind, const Blob& blob)
{
    // Rows that already hold a segment number are edited where they are; only the difference in the number of
    // segments is added or deleted, so rewriting a picture leaves the owner index alone.
    std::vector<Segment> old = ListSegments(database, picId, kind);
    const QByteArrayView bytes = blob.bytes;
    const QString format = FormatColumn(blob.storage);
    const QString total = QString::number(bytes.size());
    qint64 number = 0;
    for (qsizetype offset = 0; offset < bytes.size(); offset += GetBlobSegmentSize(), ++number) {
        const QByteArrayView segment =
            bytes.sliced(offset, std::min(GetBlobSegmentSize(), bytes.size() - offset));
        const auto reused = std::ranges::find(old, number, &Segment::number);
        if (reused != old.end()) {
            database.Execute("UPDATE KV_BLOB SET BLOB_SEGMENT_NO = ?, BLOB_FORMAT = ?, BLOB_SEG_OFFSET = ?, "
                             "BLOB_TOTAL_SIZE = ?, BLOB_SEGMENT = ? WHERE rowid = ?",
                             QString::number(number), format, QString::number(offset), total, segment,
                             reused->rowId);
            old.erase(reused);
        } else {
            database.Execute(
                "INSERT INTO KV_BLOB (BLOB_PERSON_ID, BLOB_IMAGE_ID, BLOB_SEGMENT_NO, BLOB_FORMAT, "
                "BLOB_SEG_OFFSET, BLOB_TOTAL_SIZE, BLOB_SEGMENT) VALUES (?, ?, ?, ?, ?, ?, ?)",
                picId, KindText(kind), QString::number(number), format, QString::number(offset), total,
                segment);
        }
    }
    for (const Segment& surplus : old)
        database.Execute("DELETE FROM KV_BLOB WHERE rowid = ?", surplus.rowId);
}

} // namespace tessaly::segments
