#pragma once

// Each feature of the library's window is a file in this folder that binds its own commands.

#include "resources/menus/library.h"
#include "shared/commands/command_set.h"
#include "shelf/panes/shelf_view.h"

#include <QMainWindow>

namespace tessaly {

/// All of it outlives the bindings, which may capture the context by reference.
struct LibraryContext {
    QMainWindow& window;
    CommandSet& commands;
    CShelfDoc& doc;
    ShelfTransfer& transfer;
    CShelfView& albumsPane;

    /// A command on the selected album, enabled while there is one.
    Binding ForSelectedAlbum(std::function<void(const QString& albumId)> run) const;
};

void BindPlugIns(const LibraryContext& context);
void BindScanners(const LibraryContext& context);
void BindSlideShow(const LibraryContext& context);
void BindShelfCommands(const LibraryContext& context);
void BindAlbumCommands(const LibraryContext& context);
void BindArchiveCommands(const LibraryContext& context);

} // namespace tessaly
