#include "bench/kit/kit.h"
#include "platform/base/time_zone.h"
#include "resources/strings/general.h"
#include "shared/support/profile.h"
#include "shared/support/resource_library.h"

#include <QApplication>

int main(int argc, char** argv)
{
    using namespace tessaly;

    const testkit::PrivateHome home;
    ReadTimeZoneOnce(); // as the programs do
    const QApplication application(argc, argv);
    if (!LoadResourceLibrary(ids::ApplicationTitle))
        return EXIT_FAILURE;
    SetAppRegistryNames("Benchmark");
    try {
        bench::RunBenchmarks();
    } catch (const std::exception& failure) {
        qCritical("The benchmark failed: %s", failure.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
