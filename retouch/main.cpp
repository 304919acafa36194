#include "resources/strings/general.h"
#include "retouch/app/retouch_app.h"
#include "shared/support/application.h"

int main(int argc, char** argv)
{
    using namespace tessaly;
    return RunProgram(argc, argv,
                      {.name = ids::RetouchProgramName, .programWord = "Retouch", .icon = "retouch"},
                      [] { return CRetouchApp().Run(CAlbumCmdLine::OfThisProgram()); });
}
