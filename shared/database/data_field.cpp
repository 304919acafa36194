#include "shared/database/data_field.h"

namespace tessaly {

QString GetDBFieldName(DataFieldId id)
{
    static constexpr std::array<const char*, kDataFieldCount> kColumns{
        "NAME", "DATECREATED", "DATEMODIFIED", "SOURCE", "DESCRIPTION", "DATA1", "DATA2", "DATA3", "MEMO1"};
    return IsDataField(id) ? QString::fromLatin1(kColumns[static_cast<std::size_t>(id)]) : QString();
}

QString CutToLength(const QString& text, qsizetype length)
{
    const bool splitsPair = text.size() > length && text[length].isLowSurrogate();
    return text.left(splitsPair ? length - 1 : length);
}

} // namespace tessaly
