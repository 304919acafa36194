#pragma once

// The choices of the Options sheet's General page.

namespace tessaly {

/// Whether pages turn with an animation.
bool GetScrollAnimation();
void SetScrollAnimation(bool animate);

/// Whether pictures open in the program that is associated with their file type, rather than in our editor.
bool GetOpenWithOtherApp();
void SetOpenWithOtherApp(bool other);

} // namespace tessaly
