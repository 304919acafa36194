#pragma once

#include "shared/dialogs/fields/field_choosers.h"

namespace tessaly {

/// The data fields that a feature shows, in their order, and how many it has room for.
struct CFieldList {
    DataFieldIds ids;
    int maxCount = kDataFieldCount;

    /// False, and unchanged, when the section holds no list. Ids that name no field are passed over.
    bool LoadProfile(const QString& section);
    void SaveProfile(const QString& section) const;

    /// The "Data Fields" dialog. True when the list was edited and OK pressed; otherwise it is unchanged.
    bool DoDataFieldsDialog(const CFieldNameMap& names, QWidget* parent = nullptr);

    bool operator==(const CFieldList&) const = default;
};

} // namespace tessaly
