#include "shelf/loading/scanner_source.h"

#include "resources/strings/devices.h"
#include "shared/database/dates.h"
#include "shared/dialogs/load/pic_load_options.h"
#include "shared/support/resource_library.h"
#include "shelf/loading/target_album.h"

namespace tessaly {

void OnTwainSource(CShelfDoc& doc, QWidget* window, const QString& source, const CAlbumItem* selected)
{
    const QString today = FormatDate(QDate::currentDate());
    CAlbumTarget choice = FillTargetAlbumChoice(doc, FormatString(ids::NewPicturesAlbum, {today}), selected);
    CPicLoadOptions options;
    if (!options.DoLoadPicturesDialog(choice, window))
        return;

    const QString now = FormatDateTime(QDateTime::currentDateTime());
    if (CAlbumItem* album =
            GetTargetAlbum(doc, choice, AlbumType::FilmStrip, FormatString(ids::PicturesLoadedOn, {now}))) {
        ReportLoadingRefusal(album->LoadFromTwain(source, options.keepAsFiles, options.storeThumbnails),
                             choice.chosenName);
    }
}

} // namespace tessaly
