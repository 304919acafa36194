// Stand-ins until each part is built; every part removes its own.
#include "plugins/kitmaker/player_build.h"

namespace tessaly {

std::optional<BuiltPlayer> BuildPlayer(const KitSettings&, IPlugInAlbum&, QByteArrayView, const QString&)
{
    return std::nullopt;
}

} // namespace tessaly
