#include "shelf/app/features/features.h"

namespace tessaly {

Binding LibraryContext::ForSelectedAlbum(std::function<void(const QString& albumId)> run) const
{
    // The id is copied, since the command may delete its album.
    return {.run = [this, run = std::move(run)] { run(QString(albumsPane.SelectedAlbum()->Id())); },
            .enabled = [this] { return albumsPane.SelectedAlbum() != nullptr; }};
}

} // namespace tessaly
