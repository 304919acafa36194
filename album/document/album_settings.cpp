#include "album/document/album_settings.h"

#include "shared/support/profile.h"

namespace tessaly {
namespace {

constexpr char kSection[] = "Settings";
constexpr char kScrollAnimation[] = "ScrollAnimation";
constexpr char kOpenWithOtherApp[] = "OpenWithOtherApp";

} // namespace

bool GetScrollAnimation()
{
    return Profile().GetBool(kSection, kScrollAnimation, true);
}

void SetScrollAnimation(bool animate)
{
    Profile().WriteInt(kSection, kScrollAnimation, animate);
}

bool GetOpenWithOtherApp()
{
    return Profile().GetInt(kSection, kOpenWithOtherApp, 0) > 0;
}

void SetOpenWithOtherApp(bool other)
{
    Profile().WriteInt(kSection, kOpenWithOtherApp, other);
}

} // namespace tessaly
