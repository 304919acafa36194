#include "shelf/document/placement.h"

#include "shared/database/keys.h"

namespace tessaly {

Placement PlaceAmong(const QStringList& keys, qsizetype index, const QString& floor)
{
    const bool atEnd = index == keys.size();
    const QString low = keys.value(index - 1, floor);
    const auto key = atEnd ? OrderKeyAfter(low) : OrderKeyBetween(low, keys[index]);
    if (key && low < *key && (atEnd || *key < keys[index]))
        return {.key = *key};

    Placement placement{.renumbered = FreshOrderKeys(keys.size() + 1)};
    placement.key = placement.renumbered.takeAt(index);
    return placement;
}

} // namespace tessaly
