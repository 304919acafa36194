#pragma once

#include "shared/database/album_sort.h"
#include "shared/database/field_names.h"

class QWidget;

namespace tessaly {

struct SortChoice {
    DataFieldId field = DataFieldId::Name;
    SortOrder order = SortOrder::Ascending;
};

/// The "Sort Album" dialog, which starts on the last choice and remembers the new one. Nothing on Cancel.
std::optional<SortChoice> DoSortAlbumDialog(const CFieldNameMap& names, QWidget* parent = nullptr);

} // namespace tessaly
