#pragma once

#include <QByteArrayView>
#include <QRect>

#include <optional>

namespace tessaly::imaging {

inline constexpr quint32 kPlaceableMetafileKey = 0x9AC6CDD7;

enum class MetafileLayout { Enhanced, Placeable, Plain };

struct MetafilePict {
    MetafileLayout layout = MetafileLayout::Plain;
    QByteArrayView bits; ///< the metafile within the block, without a placeable header

    // Only a placeable metafile has these.
    QRect bounds; ///< in its own units
    int unitsPerInch = 0;
    QSize extent{0, 0}; ///< in hundredths of a millimetre
};

/// By the first bytes alone.
std::optional<MetafileLayout> MetafileLayoutOf(QByteArrayView block);

/// Nothing unless the block really holds the metafile that its header describes.
std::optional<MetafilePict> MetafilePictFromData(QByteArrayView block);

} // namespace tessaly::imaging
