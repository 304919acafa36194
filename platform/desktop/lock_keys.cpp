#include "platform/desktop/lock_keys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace tessaly::desktop {

bool IsLocked(LockKey key)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return false;
    const char* name = key == LockKey::Caps ? "Caps Lock" : key == LockKey::Num ? "Num Lock" : "Scroll Lock";
    Bool lit = False;
    XkbGetNamedIndicator(x11->display(), XInternAtom(x11->display(), name, False), nullptr, &lit, nullptr,
                         nullptr);
    return lit;
}

} // namespace tessaly::desktop
