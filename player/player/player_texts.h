#pragma once

namespace tessaly::player {

/// Makes the player's own texts those the viewer toolkit shows.
void UsePlayerTexts();

namespace texts {
inline constexpr int kNoFolderAccess = 511;
inline constexpr int kNoSpace = 520;
inline constexpr int kPrefix = 523;
inline constexpr int kNoneSaved = 524;
inline constexpr int kManySaved = 525;
inline constexpr int kOneSaved = 526;
inline constexpr int kText = 528;
inline constexpr int kSound = 530;
inline constexpr int kThumbnails = 531;
inline constexpr int kGoTo = 532;
inline constexpr int kPrint = 533;
inline constexpr int kNumberRange = 534;
inline constexpr int kTooSmall = 535;
inline constexpr int kNoBrowser = 536;
inline constexpr int kDocumentName = 537;
inline constexpr int kAllPictures = 538;
inline constexpr int kPrinting = 539;
inline constexpr int kName = 540;
inline constexpr int kFirstPage = 541;
inline constexpr int kLastPage = 542;
inline constexpr int kPreviousPage = 543;
inline constexpr int kNextPage = 544;
} // namespace texts

} // namespace tessaly::player
