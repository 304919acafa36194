// The build's step that lets a plug-in register itself.

#include "platform/modules/classes.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    for (const QString& path : QCoreApplication::arguments().mid(1)) {
        if (const tessaly::Result result = tessaly::modules::RegisterModule(path); Failed(result)) {
            std::fprintf(stderr, "%s did not register: 0x%08X\n", qPrintable(path),
                         static_cast<unsigned>(result));
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
