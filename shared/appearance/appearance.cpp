#include "shared/appearance/appearance.h"

#include "resources/strings/appearance.h"

#include <iterator>

namespace tessaly {

namespace {

using enum PageKind;
using enum Fastener;

constexpr QRgb kGold = qRgb(0xFF, 0xC8, 0x3C);
constexpr QRgb kInk = qRgb(0x14, 0x14, 0x14);

constexpr Appearance kAppearances[] = {
    {AlbumType::PhotoAlbum, ids::AppearancePhotoAlbum, AlbumPage, PhotoCorners, "photo_album", kGold},
    {AlbumType::FilmStrip, ids::AppearanceFilmStrip, FilmStrip, None, "film_strip", kGold},
    {AlbumType::CorkBoard, ids::AppearanceCorkBoard, TiledBoard, Pins, "cork_board", kInk},
    {AlbumType::Binder, ids::AppearanceBinder, AlbumPage, None, "binder", kGold},
    {AlbumType::Book, ids::AppearanceBook, AlbumPage, None, "book", kGold},
    {AlbumType::BrownPaper, ids::AppearanceBrownPaper, TiledBoard, None, "brown_paper", kInk},
    {AlbumType::PurplePaper, ids::AppearancePurplePaper, TiledBoard, None, "purple_paper", kInk},
    {AlbumType::CoffeeStains, ids::AppearanceCoffeeStains, TiledBoard, None, "coffee_stains", kInk},
    {AlbumType::Marble, ids::AppearanceMarble, TiledBoard, None, "marble", kInk},
    {AlbumType::BlueTiles, ids::AppearanceBlueTiles, TiledBoard, None, "blue_tiles", kInk},
    {AlbumType::RedTiles, ids::AppearanceRedTiles, TiledBoard, None, "red_tiles", kInk},
    {AlbumType::GrayTiles, ids::AppearanceGrayTiles, TiledBoard, None, "gray_tiles", kInk},
    {AlbumType::RedBricks, ids::AppearanceRedBricks, TiledBoard, None, "red_bricks", kInk},
    {AlbumType::GrayBricks, ids::AppearanceGrayBricks, TiledBoard, None, "gray_bricks", kInk},
    {AlbumType::Cedar, ids::AppearanceCedar, TiledBoard, None, "cedar", kInk},
    {AlbumType::Ivy, ids::AppearanceIvy, TiledBoard, None, "ivy", kInk},
    {AlbumType::Water, ids::AppearanceWater, TiledBoard, None, "water", kInk},
    {AlbumType::Lightning, ids::AppearanceLightning, TiledBoard, None, "lightning", kInk},
    {AlbumType::Sky, ids::AppearanceSky, TiledBoard, None, "sky", kInk},
    {AlbumType::StarryNight, ids::AppearanceStarryNight, TiledBoard, None, "starry_night", kInk},
    {AlbumType::DeletedPictures, ids::AppearanceDeletedPictures, TiledBoard, None, "deleted_pictures", kInk},
};

} // namespace

std::span<const Appearance> AllAppearances()
{
    return kAppearances;
}

std::span<const Appearance> SelectableAppearances()
{
    return AllAppearances().first(static_cast<std::size_t>(AlbumType::DeletedPictures));
}

const Appearance& AppearanceOf(int albumType)
{
    const bool known = albumType >= 0 && albumType < std::ssize(kAppearances);
    return kAppearances[known ? albumType : 0];
}

const Appearance& AppearanceOf(AlbumType type)
{
    return AppearanceOf(static_cast<int>(type));
}

} // namespace tessaly
