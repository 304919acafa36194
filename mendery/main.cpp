#include "mendery/app/mendery_dialog.h"
#include "resources/strings/general.h"
#include "shared/automation/command_line.h"
#include "shared/database/find_library.h"
#include "shared/support/application.h"

namespace tessaly {
namespace {

std::optional<QString> ChooseDatabase()
{
    if (auto path = FindLibrary())
        return path;
    return QFileInfo(kLibraryFileName).isFile() ? kLibraryFileName : AskForLibrary();
}

int Run()
{
    if (CAlbumCmdLine::OfThisProgram().command == ShellCommand::Register)
        return EXIT_SUCCESS;
    const auto path = ChooseDatabase();
    if (!path)
        return EXIT_FAILURE;
    MenderyDialog dialog(*path);
    dialog.show();
    return QApplication::exec();
}

} // namespace
} // namespace tessaly

int main(int argc, char** argv)
{
    using namespace tessaly;
    return RunProgram(argc, argv,
                      {.name = ids::MenderyProgramName, .programWord = "Mendery", .icon = "mendery"}, Run);
}
