#pragma once

#include "shared/appearance/view_size.h"
#include "shared/dialogs/fields/field_list.h"

namespace tessaly {

/// The data fields that a view shows under its pictures.
CFieldList DefaultViewFields(ViewSize size);
CFieldList LoadViewFields(ViewSize size);
void SaveViewFields(ViewSize size, const CFieldList& fields);

} // namespace tessaly
