#include "shared/database/field_names.h"
#include "shared/slide_show/slide_show_driver.h"
#include "shelf/app/features/features.h"

namespace tessaly {

void BindSlideShow(const LibraryContext& context)
{
    CShelfDoc& doc = context.doc;
    const auto show = [&](const QString& albumId) {
        const QString title = context.albumsPane.SelectedAlbum()->GetRecord().name;
        if (CFieldNameMap names; names.Load(doc.Database(), albumId))
            CSlideShowDriver().StartShow(doc.DatabasePath(), albumId, title, names);
    };
    context.commands.Bind(menus::library::SlideShow, context.ForSelectedAlbum(show));

    // Like the albums' windows, a show ends when the library is closed.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &context.window,
                     [] { CSlideShowDriver().Close(); });
    QObject::connect(&doc, &CShelfDoc::Reloaded, &context.window, [&doc] {
        if (!doc.IsOpen())
            CSlideShowDriver().Close();
    });
}

} // namespace tessaly
