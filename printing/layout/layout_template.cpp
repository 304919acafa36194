#include "printing/layout/layout_template.h"

#include "resources/strings/print_layouts.h"
#include "shared/support/resource_library.h"

#include <memory>

namespace tessaly {
namespace {

std::unique_ptr<CLayoutTemplate>& Template()
{
    static std::unique_ptr<CLayoutTemplate> layoutTemplate;
    return layoutTemplate;
}

} // namespace

CLayoutTemplate::CLayoutTemplate()
    : m_defaultTitle(LoadString(ids::NewLayoutName)), m_filter(LoadString(ids::LayoutFilesFilter)),
      m_extension("tsl")
{
}

const CLayoutTemplate& GetLayoutTemplate()
{
    if (!Template())
        Template() = std::make_unique<CLayoutTemplate>();
    return *Template();
}

void DeleteLayoutTemplate()
{
    Template().reset();
}

} // namespace tessaly
