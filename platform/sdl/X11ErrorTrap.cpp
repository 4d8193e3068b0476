/*
 * Outside a browser build, swaps Xlib's error handler for one that records the text of the first
 * error in file-wide state; the destructor puts the former handler back. That state is shared, so
 * a second trap would reset what the first caught and take its handler for the former one.
 */
#include "platform/sdl/X11ErrorTrap.h"

#ifdef __EMSCRIPTEN__
// A browser's canvas has no X server to answer with errors.
X11ErrorTrap::X11ErrorTrap() = default;
X11ErrorTrap::~X11ErrorTrap() = default;
std::string X11ErrorTrap::FirstError(SDL_Window*) const {
    return {};
}
#else
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {
using Handler = int (*)(Display*, XErrorEvent*);

Handler previous = nullptr;
bool caught = false;
char first[256] = {};

int Keep(Display* display, XErrorEvent* event) {
    if (!caught) {
        caught = true;
        XGetErrorText(display, event->error_code, first, sizeof first);
    }
    return 0;
}
} // namespace

X11ErrorTrap::X11ErrorTrap() {
    caught = false;
    first[0] = '\0';
    previous = XSetErrorHandler(Keep);
}

X11ErrorTrap::~X11ErrorTrap() {
    XSetErrorHandler(previous);
}

std::string X11ErrorTrap::FirstError(SDL_Window* window) const {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11) {
        XSync(info.info.x11.display, False);
    }
    // The text may be empty, so `caught` decides.
    return caught ? std::string(first[0] != '\0' ? first : "an X error") : std::string();
}
#endif
