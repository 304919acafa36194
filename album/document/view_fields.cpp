#include "album/document/view_fields.h"

namespace tessaly {
namespace {

QString SectionOf(ViewSize size)
{
    return "ViewFields" + QString::number(static_cast<int>(size));
}

} // namespace

CFieldList DefaultViewFields(ViewSize size)
{
    using enum DataFieldId;
    switch (size) {
    case ViewSize::Small:
        return {.ids = {Name}, .maxCount = 1};
    case ViewSize::Medium:
        return {.ids = {Name, DateCreated, Description}, .maxCount = 3};
    case ViewSize::Large:
        break;
    }
    return {.ids = {Name, DateCreated, Source, Description}, .maxCount = kDataFieldCount};
}

CFieldList LoadViewFields(ViewSize size)
{
    CFieldList fields = DefaultViewFields(size);
    fields.LoadProfile(SectionOf(size));
    return fields;
}

void SaveViewFields(ViewSize size, const CFieldList& fields)
{
    fields.SaveProfile(SectionOf(size));
}

} // namespace tessaly
