#include "platform/base/nested_dispatch.h"

#include <QCoreApplication>
#include <QVariant>

namespace tessaly {
namespace {

// A static variable would exist once in each module; the application object exists once.
constexpr char kDepthProperty[] = "tessaly.nestedDispatchDepth";

} // namespace

int NestedDispatch::Depth()
{
    return qApp->property(kDepthProperty).toInt();
}

NestedDispatch::NestedDispatch()
{
    qApp->setProperty(kDepthProperty, Depth() + 1);
}

NestedDispatch::~NestedDispatch()
{
    qApp->setProperty(kDepthProperty, Depth() - 1);
}

bool NestedDispatch::IsActive()
{
    return Depth() > 0;
}

} // namespace tessaly
