#include "tests/shared/support/module/greeter.h"

#include "platform/modules/class_factory.h"
#include "resources/strings/general.h"
#include "shared/support/interface_errors.h"
#include "shared/support/machine_settings.h"
#include "shared/support/profile.h"
#include "shared/support/resource_library.h"

namespace tessaly {
namespace {

constexpr StringEntry kOwnStrings[] = {{ids::ApplicationTitle, "Greeter"}};

class Greeter : public IGreeter, public ISupportErrorInfo {
public:
    Greeter()
    {
        LoadResourceLibrary();
        SetModuleStrings(kOwnStrings);
        SetAppRegistryNames("Greeter");
    }

    void QueueTitle() override { ReportMessage(ids::ApplicationTitle); }
    QString TakePending() override { return TakeComposedMessage().value_or(ComposedMessage{}).text; }

    Result Succeed() override
    {
        return InterfaceMethod(kId, [] { return Profile().WriteInt("Runs", "Count", 1) ? S_OK : E_FAIL; });
    }

    Result Fail() override
    {
        return InterfaceMethod(kId, []() -> Result { throw Error("No greeting today", E_ACCESSDENIED); });
    }

    Result InterfaceSupportsErrorInfo(const QUuid& interfaceId) const override
    {
        return interfaceId == kId ? S_OK : S_FALSE;
    }
};

modules::ClassFactory g_factory(kGreeterClass, "Test.Greeter", [] { return std::make_shared<Greeter>(); });

} // namespace
} // namespace tessaly

tessaly::Result DllGetClassObject(const QUuid* classId, tessaly::IClassFactory** factory)
{
    return tessaly::g_factory.GetClassObject(classId, factory);
}

tessaly::Result DllCanUnloadNow()
{
    return tessaly::g_factory.CanUnloadNow();
}

tessaly::Result DllRegisterServer()
{
    tessaly::g_factory.Register(tessaly::MachineSettings());
    return tessaly::S_OK;
}
