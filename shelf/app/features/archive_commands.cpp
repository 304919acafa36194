#include "shared/archive/archive_album.h"
#include "shared/archive/open_archive.h"
#include "shelf/app/features/features.h"
#include "shelf/archive/restore.h"

namespace tessaly {

void BindArchiveCommands(const LibraryContext& context)
{
    CShelfDoc& doc = context.doc;
    const auto archive = [&](const QString& albumId) {
        ArchiveAlbum(doc.Database(), albumId, &context.window);
    };
    const auto restore = [&] {
        if (const auto path = ChooseArchiveFile(doc.DatabasePath(), {}, &context.window))
            RestoreArchiveFile(doc, *path);
    };
    context.commands.Bind(menus::library::Archive, context.ForSelectedAlbum(archive));
    context.commands.Bind(menus::library::Restore, {.run = restore, .enabled = [&] { return doc.IsOpen(); }});
}

} // namespace tessaly
