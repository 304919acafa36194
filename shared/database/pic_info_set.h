#pragma once

#include "shared/database/data_field.h"
#include "shared/database/library_database.h"

#include <QDateTime>

namespace tessaly {

inline constexpr int kMaxPictureNameLength = 50;

/// Where a picture came from. Plug-ins store values of their own, which are kept as they are.
enum class SourceType : int { Unknown = 0, File = 1, Clipboard = 3, Scanner = 5 };

/// One row of KV_PICINFO.
struct CPicInfo {
    QString picId;
    QDateTime dateCreated;
    QDateTime dateModified;
    QString source;
    SourceType sourceType = SourceType::Unknown;
    QString audioFile;
    QString name;
    QString description;
    QString data1;
    QString data2;
    QString data3;
    QString memo1;

    /// Dates in the user's locale; empty for an id that is no field.
    QString GetFieldText(DataFieldId id) const;

    bool operator==(const CPicInfo&) const = default;
};

/// What is known about the pictures. A database failure queues its message and gives false or nothing.
class CPicInfoSet {
public:
    explicit CPicInfoSet(LibraryDatabase& database) : m_database(database) {}

    bool HasPicInfo(const QString& picId) const;
    Found<CPicInfo> GetPicInfo(const QString& picId) const;
    /// As GetPicInfo, but a failure is thrown and left to the caller.
    std::optional<CPicInfo> ReadPicInfo(const QString& picId) const;
    /// The rows of all pictures of an album, in its order, by one query.
    std::optional<std::vector<CPicInfo>> QueryAlbum(const QString& albumId) const;
    /// An id that no picture has: `preferred` when that is free. Use it within the same transaction.
    std::optional<QString> MakePictureId(const QString& preferred = {}) const;

    /// Adds or replaces the row of `picId`, whatever the record's own id. The name is cut to its limit.
    bool PutPicInfo(const QString& picId, const CPicInfo& info);
    /// Also false, without a message, when there is no such row.
    bool DeletePicInfo(const QString& picId);

private:
    LibraryDatabase& m_database;
};

} // namespace tessaly
