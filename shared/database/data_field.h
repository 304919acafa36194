#pragma once

#include <QString>

#include <array>

namespace tessaly {

/// The data fields of a picture. The values are stored in settings and layouts and cross program boundaries.
enum class DataFieldId : int {
    All = -1, ///< only in the choosers
    Name = 0,
    DateCreated = 1,
    DateModified = 2,
    Source = 3,
    Description = 4,
    Data1 = 5,
    Data2 = 6,
    Data3 = 7,
    Memo1 = 8,
};

inline constexpr int kDataFieldCount = 9;

inline constexpr std::array<DataFieldId, kDataFieldCount> kDataFields{
    DataFieldId::Name,   DataFieldId::DateCreated, DataFieldId::DateModified,
    DataFieldId::Source, DataFieldId::Description, DataFieldId::Data1,
    DataFieldId::Data2,  DataFieldId::Data3,       DataFieldId::Memo1};

/// Whether it is one of the nine.
constexpr bool IsDataField(DataFieldId id)
{
    return id >= DataFieldId::Name && id <= DataFieldId::Memo1;
}

/// The field's column of KV_PICINFO; empty for any other id.
QString GetDBFieldName(DataFieldId id);

/// The start of a text that is too long for its column, never ending in half a character.
QString CutToLength(const QString& text, qsizetype length);

} // namespace tessaly
