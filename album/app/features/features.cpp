#include "album/app/features/features.h"

namespace tessaly {

void BindFeatures(CMainFrame& frame)
{
    BindAlbumCommands(frame);
    BindCameras(frame);
    BindEditCommands(frame);
    BindHelpMenu(frame);
    BindOpenPicture(frame);
    BindPictureCommands(frame);
    BindPlugIns(frame);
    BindPrinting(frame);
    BindScanners(frame);
    BindSlideShow(frame);
    BindSoundCommands(frame);
    BindViewCommands(frame);
}

Rule WhenLoaded(CAlbumDoc& doc)
{
    return [&doc] { return doc.IsLoaded(); };
}

Rule WhenOrdinaryAlbum(CAlbumDoc& doc)
{
    return [&doc] { return doc.IsLoaded() && !doc.IsDeletedPictures(); };
}

Rule WhenHoldsPictures(CAlbumDoc& doc)
{
    return [&doc] { return !doc.Pictures().IsEmpty(); };
}

Rule WhenSelected(CAlbumDoc& doc)
{
    return [&doc] { return doc.Selection().GetSelectedCount() > 0; };
}

Rule Both(Rule first, Rule second)
{
    return [first = std::move(first), second = std::move(second)] { return first() && second(); };
}

} // namespace tessaly
