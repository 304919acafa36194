#include "resources/strings/general.h"
#include "shared/support/application.h"
#include "slide/app/slide_app.h"

int main(int argc, char** argv)
{
    using namespace tessaly;
    return RunProgram(argc, argv,
                      {.name = ids::SlideShowProgramName, .programWord = "Slide Show", .icon = "slide_show"},
                      [] { return CSlideApp().Run(CAlbumCmdLine::OfThisProgram()); });
}
