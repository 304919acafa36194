#pragma once

namespace tessaly::discbrowse {

/// Makes the disc browser's own texts those the viewer toolkit shows.
void UseBrowserTexts();

namespace texts {
inline constexpr int kMusic = 528;
inline constexpr int kSaveAs = 530;
inline constexpr int kSaveFilter = 531;
inline constexpr int kAboutText = 540;
} // namespace texts

} // namespace tessaly::discbrowse
