#pragma once

#include "shared/database/data_field.h"

#include <QDateTime>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace tessaly {

struct KeywordCondition {
    QString keywords; ///< as typed; see SplitKeywords and KeywordPattern
    bool matchAll = false;
    std::vector<DataFieldId> fields{kDataFields.begin(),
                                    kDataFields.end()}; ///< dates match as they are shown
};

/// Modified between these two, whose whole seconds belong to the range.
struct DateCondition {
    QDateTime from;
    QDateTime to;
};

struct PictureQuery {
    std::variant<KeywordCondition, DateCondition> condition;
    QString albumId; ///< empty: every album but Deleted Pictures
};

struct SearchHit {
    QString albumId;
    QString picId;
    QString name;
};

/// The hits by album id, and in each album's order. `goOn` is asked now and then; nothing when it says no.
/// It may dispatch events, since the search reads through a connection of its own. Throws DatabaseError.
std::optional<std::vector<SearchHit>> FindPictures(const QString& databasePath, const PictureQuery& query,
                                                   const std::function<bool()>& goOn);

} // namespace tessaly
