#pragma once

#include "shared/database/field_names.h"

#include <QList>

class QListWidget;
class QWidget;

namespace tessaly {

using DataFieldIds = QList<DataFieldId>;

/// Which entries a list of fields holds; by default the nine fields.
struct FieldChoice {
    bool allFieldsEntry = false; ///< "[ All Fields ]" comes first
    bool userFieldsOnly = false; ///< without the name, the dates and the source
    bool withoutMemo = false;
};

/// Selects the first entry.
void FillFieldList(const CFieldNameMap& names, QListWidget& list, FieldChoice choice = {});
void FillFieldList(const CFieldNameMap& names, QListWidget& list, const DataFieldIds& ids);

std::optional<DataFieldId> GetSelectedField(const QListWidget& list);

/// The two chooser dialogs answer nothing when they are cancelled.
std::optional<DataFieldId> SelectDataField(const CFieldNameMap& names, FieldChoice choice = {},
                                           QWidget* parent = nullptr);

/// The checked fields in list order; "[ All Fields ]" stands for all nine.
std::optional<DataFieldIds> SelectDataFields(const CFieldNameMap& names, FieldChoice choice,
                                             const DataFieldIds& checked, int maxCount,
                                             QWidget* parent = nullptr);

} // namespace tessaly
