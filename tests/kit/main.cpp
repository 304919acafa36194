#include "platform/base/time_zone.h"
#include "resources/strings/general.h"
#include "shared/support/messages.h"
#include "shared/support/profile.h"
#include "shared/support/resource_library.h"
#include "tests/kit/kit.h"

#include <QApplication>

namespace tessaly::testkit {
namespace {

class FreshStart : public testing::EmptyTestEventListener {
public:
    explicit FreshStart(PrivateHome& home) : m_home(home) {}

    void OnTestStart(const testing::TestInfo&) override
    {
        m_home.Reset();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ClearPendingMessages();
        StartAnsweringDialogs();
    }

    void OnTestEnd(const testing::TestInfo&) override { StopAnsweringDialogs(); }

private:
    PrivateHome& m_home;
};

} // namespace
} // namespace tessaly::testkit

int main(int argc, char** argv)
{
    using namespace tessaly;

    testing::InitGoogleMock(&argc, argv);
    testkit::PrivateHome home;
    ReadTimeZoneOnce(); // as the programs do
    const QApplication application(argc, argv);
    if (!LoadResourceLibrary(ids::ApplicationTitle))
        return EXIT_FAILURE;
    SetAppRegistryNames("Test");
    testing::UnitTest::GetInstance()->listeners().Append(new testkit::FreshStart(home));
    return RUN_ALL_TESTS();
}
