#include "album/app/album_app.h"
#include "resources/strings/general.h"
#include "shared/support/application.h"

int main(int argc, char** argv)
{
    using namespace tessaly;
    return RunProgram(argc, argv, {.name = ids::AlbumProgramName, .programWord = "Album", .icon = "album"},
                      [] { return CAlbumApp().Run(CAlbumCmdLine::OfThisProgram()); });
}
