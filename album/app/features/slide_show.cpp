#include "album/app/features/features.h"
#include "resources/menus/album.h"
#include "shared/slide_show/slide_show_driver.h"

namespace tessaly {

void BindSlideShow(CMainFrame& frame)
{
    CAlbumDoc& doc = frame.Document();
    const auto show = [&doc] {
        CSlideShowDriver().StartShow(doc.DatabasePath(), doc.Album().id, doc.Album().name, doc.FieldNames());
    };
    frame.Commands().Bind(menus::album::SlideShow, show,
                          Both(WhenHoldsPictures(doc), WhenOrdinaryAlbum(doc)));
}

} // namespace tessaly
