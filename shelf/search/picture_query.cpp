#include "shelf/search/picture_query.h"

#include "platform/sql/transaction.h"
#include "shared/database/dates.h"
#include "shared/database/keys.h"
#include "shared/database/library_database.h"
#include "shelf/search/keyword_filter.h"

#include <QHash>

namespace tessaly {
namespace {

constexpr int kRowsBetweenQuestions = 512;

enum InfoColumn { kPicId, kName, kFirstField };

/// Two passes, each straight through its table, are several times faster than a join that jumps between them.
class Search {
public:
    Search(const QString& databasePath, const std::function<bool()>& goOn)
        : m_database(databasePath, sql::Access::ReadOnly), m_goOn(goOn)
    {
    }

    bool Stopped() const { return m_stopped; }

    void Match(const KeywordCondition& condition)
    {
        KeywordFilter filter(condition);
        QStringList columns{"PICID", "NAME"};
        for (const DataFieldId field : filter.Fields())
            columns += GetDBFieldName(field);

        sql::Rows rows = m_database.Query("SELECT " + columns.join(", ").toStdString() + " FROM KV_PICINFO");
        while (Next(rows)) {
            if (filter.Accepts(rows, kFirstField))
                Keep(rows);
        }
    }

    void Match(const DateCondition& condition)
    {
        // Half a millisecond early, so that rounding in a stored day number can't put it on the wrong side.
        const auto startOfSecond = [](const QDateTime& date) {
            constexpr double kHalfAMillisecond = 0.5 / 86'400'000;
            return ToDayNumber(date.addMSecs(-date.time().msec())) - kHalfAMillisecond;
        };
        sql::Rows rows = m_database.Query(
            "SELECT PICID, NAME FROM KV_PICINFO WHERE DATEMODIFIED >= ? AND DATEMODIFIED < ?",
            startOfSecond(condition.from), startOfSecond(condition.to.addSecs(1)));
        while (Next(rows))
            Keep(rows);
    }

    std::vector<SearchHit> PlacesOfMatches(const QString& albumId)
    {
        std::vector<SearchHit> hits;
        if (m_matches.isEmpty())
            return hits;
        sql::Rows rows = albumId.isEmpty()
                             ? m_database.Query("SELECT PICID, ALBUMID FROM KV_ALBUMPICS WHERE ALBUMID <> ? "
                                                "ORDER BY ALBUMID, ORDERINDEX",
                                                kDeletedPicturesAlbumId)
                             : m_database.Query("SELECT PICID, ALBUMID FROM KV_ALBUMPICS WHERE ALBUMID = ? "
                                                "ORDER BY ORDERINDEX",
                                                albumId);
        while (Next(rows)) {
            const QByteArrayView picId = rows.Bytes(0);
            const auto match = m_matches.constFind(QByteArray::fromRawData(picId.data(), picId.size()));
            if (match != m_matches.cend())
                hits.push_back({.albumId = rows.Text(1), .picId = rows.Text(0), .name = *match});
        }
        return hits;
    }

private:
    bool Next(sql::Rows& rows)
    {
        m_stopped = m_stopped || (m_rowsRead++ % kRowsBetweenQuestions == 0 && !m_goOn());
        return !m_stopped && rows.Next();
    }

    void Keep(const sql::Rows& row) { m_matches.insert(row.Bytes(kPicId).toByteArray(), row.Text(kName)); }

    LibraryDatabase m_database;
    sql::Transaction m_snapshot{m_database, sql::Intent::Read};
    const std::function<bool()>& m_goOn;
    QHash<QByteArray, QString> m_matches; ///< names by picture id
    qint64 m_rowsRead = 0;
    bool m_stopped = false;
};

} // namespace

std::optional<std::vector<SearchHit>> FindPictures(const QString& databasePath, const PictureQuery& query,
                                                   const std::function<bool()>& goOn)
{
    Search search(databasePath, goOn);
    std::visit([&](const auto& condition) { search.Match(condition); }, query.condition);
    std::vector<SearchHit> hits = search.PlacesOfMatches(query.albumId);
    return search.Stopped() ? std::nullopt : std::optional(std::move(hits));
}

} // namespace tessaly
