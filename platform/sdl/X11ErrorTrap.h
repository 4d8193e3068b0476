#pragma once

#include <SDL.h>
#include <string>

// While one lives, an X protocol error is kept for the caller instead of ending the game,
// which is what Xlib does by default. Opening OpenGL runs inside one: with the GL driver
// missing, GLX answers the first context SDL makes with BadValue, and the game should say
// so and draw with the software renderer. One at a time, on the thread that talks to X.
class X11ErrorTrap {
public:
    X11ErrorTrap();
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits until the X server has answered everything sent for the window (errors come
    // back late), then tells the first error: empty when there was none, or when the
    // window is not an X11 one.
    std::string FirstError(SDL_Window* window) const;
};
