#pragma once

// The bytes of a .tsl file, little-endian: "LenP", version 0, a count, and each object after a tag that names
// its class or refers to the place where it was named.

#include "printing/layout/layout_objects.h"

class QIODevice;

namespace tessaly {

QByteArray WriteLayout(const LayoutObjects& objects);

/// Nothing unless the device holds a whole, sound layout.
std::optional<LayoutObjects> ReadLayout(QIODevice& device);

} // namespace tessaly
