#pragma once

struct SDL_Window;

namespace console::sdl {

// Whether something on the desktop carries out a window's wish for full
// screen. On X without a window manager (a bare Xvfb, a kiosk X session)
// nothing does, and the window must cover the screen by itself. Other
// window systems always have their compositor.
bool desktop_does_full_screen(SDL_Window* window);

}  // namespace console::sdl
