#pragma once

#include <QStringList>

namespace tessaly {

/// The order keys that put one more item into a list.
struct Placement {
    QString key;
    /// New keys for all the others when they left no room; else empty.
    QStringList renumbered;
};

/// `keys` are the others', in order. The item goes before the one at `index`, and above `floor`.
Placement PlaceAmong(const QStringList& keys, qsizetype index, const QString& floor = {});

} // namespace tessaly
