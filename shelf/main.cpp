#include "resources/strings/general.h"
#include "shared/support/application.h"
#include "shelf/app/shelf_app.h"

int main(int argc, char** argv)
{
    using namespace tessaly;
    return RunProgram(argc, argv,
                      {.name = ids::LibraryProgramName, .programWord = "Library", .icon = "library"},
                      [] { return CShelfApp().Run(CAlbumCmdLine::OfThisProgram()); });
}
