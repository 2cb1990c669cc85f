/*
 * Asks the X server for the named keyboard indicators, and returns nullopt when Qt was built
 * without xcb or the application is not running on X11.
 */
#include "platform/ui/KeyboardLocks.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#endif

namespace {

#if QT_CONFIG(xcb)
// The indicator's state by its name; false when the keyboard has no such indicator.
bool IndicatorOn(Display* display, const char* name)
{
    // True means look up only: a name the server does not know yields None instead of creating a
    // new atom.
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) {
        return false;
    }
    return on;
}
#endif

} // namespace

std::optional<LockKeyState> KeyboardLocks::Query()
{
#if QT_CONFIG(xcb)
    // nativeInterface returns null on other platforms, so the check happens at run time too.
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        return std::nullopt;
    }
    return LockKeyState{IndicatorOn(display, "Caps Lock"), IndicatorOn(display, "Num Lock"),
                        IndicatorOn(display, "Scroll Lock")};
#else
    return std::nullopt;
#endif
}
