#pragma once

#include "shared/dialogs/fields/field_list.h"

namespace tessaly {

/// The values number the field lists in the profile.
enum class ViewSize : int { Small = 0, Medium = 1, Large = 2 };

/// The data fields that a view shows under its pictures.
CFieldList DefaultViewFields(ViewSize size);
CFieldList LoadViewFields(ViewSize size);
void SaveViewFields(ViewSize size, const CFieldList& fields);

} // namespace tessaly
