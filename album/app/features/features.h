#pragma once

// Each feature of the album's window is one file here, which binds its commands of resources/menus/album.xml,
// fills its placeholders and connects to the frame's Requests and to each new view. A feature that keeps
// state makes it a child of the frame.

#include "album/app/main_frame.h"

namespace tessaly {

/// Calls all those below.
void BindFeatures(CMainFrame& frame);

void BindAlbumCommands(CMainFrame& frame);
void BindCameras(CMainFrame& frame);
void BindEditCommands(CMainFrame& frame);
void BindHelpMenu(CMainFrame& frame);
void BindOpenPicture(CMainFrame& frame);
void BindPictureCommands(CMainFrame& frame);
void BindPlugIns(CMainFrame& frame);
void BindPrinting(CMainFrame& frame);
void BindScanners(CMainFrame& frame);
void BindSlideShow(CMainFrame& frame);
void BindSoundCommands(CMainFrame& frame);
void BindViewCommands(CMainFrame& frame);

// The rules by which commands are enabled

using Rule = std::function<bool()>;

Rule WhenLoaded(CAlbumDoc& doc);
/// Any album but Deleted Pictures.
Rule WhenOrdinaryAlbum(CAlbumDoc& doc);
Rule WhenHoldsPictures(CAlbumDoc& doc);
Rule WhenSelected(CAlbumDoc& doc);
Rule Both(Rule first, Rule second);

} // namespace tessaly
