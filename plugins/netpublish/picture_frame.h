#pragma once

#include "plugins/netpublish/web_style.h"
#include "shared/plugin_api/picture.h"

namespace tessaly {

/// The margin that a frame adds on each side.
int FrameMargin(FrameKind kind);

/// Puts the framed picture into `target`: a white mount with a black outline and, for some kinds, corner
/// pieces. A transparent colour of the source shows as white. False, with `target` unchanged, for
/// FrameKind::None and when a step fails. Any thread may call it.
bool AddPictureFrame(IPIPicture& source, IPIPicture& target, FrameKind kind);

} // namespace tessaly
