#include "tests/kit/sample_plugin/sample_plugin.h"

#include "platform/base/errors.h"
#include "platform/modules/classes.h"
#include "tests/kit/folders.h"

namespace tessaly::testkit {

QString RegisterSamplePlugIn()
{
    if (Failed(modules::RegisterModule(ToolPath("sample_plugin.so"))))
        throw Error("the sample plug-in did not register");
    return "{2FCD31FE-AAAA-11D0-9475-00A02416ECC4}";
}

} // namespace tessaly::testkit
