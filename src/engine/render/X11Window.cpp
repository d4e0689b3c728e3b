/*
 * Asks the X server about an SDL window: whether a window manager runs, how big the window really
 * is, and whether a direct rendering extension is present. Each question first gets the X11
 * handles from SDL through x11Info(), and an empty answer means it could not be asked, which
 * differs from false.
 */
#include "engine/render/X11Window.h"

#include <SDL.h>

#if defined(ZINTARO_HAVE_X11)
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif
#endif

namespace engine::x11 {

#if defined(ZINTARO_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
namespace {
bool x11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    if (!window) return false;
    // SDL reads the version in the struct to know its layout, so it must be set before the call.
    // The display belongs to SDL and is not closed here.
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display;
}
} // namespace

std::optional<bool> windowManagerRunning(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) return std::nullopt;
    Display* display = info.info.x11.display;
    // A running window manager names its check window on the root window (EWMH).
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    // The property must be exactly one window id; a missing property leaves the type at 0 and
    // gives false.
    const bool running = status == Success && type == XA_WINDOW && count == 1 && data;
    // Xlib can hand back a buffer even when the test above fails, so freeing depends on the
    // pointer alone.
    if (data) XFree(data);
    return running;
}

std::optional<Vec2> realSize(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) return std::nullopt;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return std::nullopt;
    return Vec2{static_cast<float>(attributes.width), static_cast<float>(attributes.height)};
}

std::optional<bool> directRendering(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) return std::nullopt;
    // One extension is enough. This tells what the server offers, not which renderer the window
    // uses.
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return true;
    }
    return false;
}
#else
// Without X11 support every answer is empty, just as for a window of another video driver, so
// callers need no special case.
std::optional<bool> windowManagerRunning(SDL_Window*) { return std::nullopt; }
std::optional<Vec2> realSize(SDL_Window*) { return std::nullopt; }
std::optional<bool> directRendering(SDL_Window*) { return std::nullopt; }
#endif

} // namespace engine::x11
