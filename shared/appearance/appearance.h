#pragma once

#include "resources/string_table.h"

#include <QRgb>

#include <cstdint>
#include <span>

namespace tessaly {

/// The values of the column ALBUMTYPE.
enum class AlbumType : std::int16_t {
    PhotoAlbum = 0,
    FilmStrip = 1,
    CorkBoard = 2,
    Binder = 3,
    Book = 4,
    BrownPaper = 5,
    PurplePaper = 6,
    CoffeeStains = 7,
    Marble = 8,
    BlueTiles = 9,
    RedTiles = 10,
    GrayTiles = 11,
    RedBricks = 12,
    GrayBricks = 13,
    Cedar = 14,
    Ivy = 15,
    Water = 16,
    Lightning = 17,
    Sky = 18,
    StarryNight = 19,
    DeletedPictures = 20,
};

/// How the views paint the page around the pictures.
enum class PageKind { AlbumPage, FilmStrip, TiledBoard };

/// What holds a picture to the page in the Medium and Large views.
enum class Fastener { None, PhotoCorners, Pins };

struct Appearance {
    AlbumType type;
    StringId name;
    PageKind pageKind;
    Fastener fastener;
    const char* art; ///< the name that its page and its cover have among the art
    QRgb titleColor; ///< of the album's name on its cover
};

/// All appearances, in the order of their values.
std::span<const Appearance> AllAppearances();

/// Those that a user may give an album: all but Deleted Pictures.
std::span<const Appearance> SelectableAppearances();

/// A value that names no appearance, as a damaged library may hold, gives Photo Album.
const Appearance& AppearanceOf(int albumType);
const Appearance& AppearanceOf(AlbumType type);

} // namespace tessaly
