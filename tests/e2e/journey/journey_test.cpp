#include "tests/e2e/journey/journey.h"

namespace tessaly::journey {
namespace {

TEST_F(Journey, FromTheFirstStartToTheRemovalOfTheAssociations)
{
    ASSERT_NO_FATAL_FAILURE(FirstStart());
    ASSERT_NO_FATAL_FAILURE(NewAlbum());
    ASSERT_NO_FATAL_FAILURE(SearchForFiles());
    ASSERT_NO_FATAL_FAILURE(EditAPicture());
    ASSERT_NO_FATAL_FAILURE(SlideShow());
    ASSERT_NO_FATAL_FAILURE(PrintToPdf());
    ASSERT_NO_FATAL_FAILURE(PublishOnTheWeb());
    ASSERT_NO_FATAL_FAILURE(CrawlThePublishedSite());
    ASSERT_NO_FATAL_FAILURE(SearchTheInternet());
    ASSERT_NO_FATAL_FAILURE(Export());
    ASSERT_NO_FATAL_FAILURE(BuildAndRunAPlayer());
    ASSERT_NO_FATAL_FAILURE(BrowseADisc());
    ASSERT_NO_FATAL_FAILURE(ArchiveAndRestore());
    ASSERT_NO_FATAL_FAILURE(Quit());
    ASSERT_NO_FATAL_FAILURE(ScreenSaver());
    ASSERT_NO_FATAL_FAILURE(OptimizeAndBackUp());
    ASSERT_NO_FATAL_FAILURE(RemoveTheAssociations());
}

} // namespace
} // namespace tessaly::journey
