#pragma once

// What an album's name and description may hold: the same for what is typed in the properties sheet, what
// another program sends and what an archive brings.

#include "shared/database/album_set.h"

namespace tessaly {

inline constexpr int kMaxTypedAlbumName = 50;
inline constexpr int kMaxAlbumDescription = 255;

/// The text as a box of one line holds it: each line break, tab or other control character is a space.
QString OnOneLine(QString text);

/// The text as a box of several lines holds it: each line ends in "\n", and a control character other than
/// a tab is a space.
QString InLines(QString text);

/// With a name of one line, and a description whose lines end in "\n" and hold no other control character
/// than tabs; their lengths, which a stored album may exceed, are left alone.
CAlbumRecord WithAlbumTexts(CAlbumRecord record);

} // namespace tessaly
