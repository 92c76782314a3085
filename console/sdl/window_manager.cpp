/*
 * Decides whether a full-screen request will be carried out by looking on the X root window for a
 * window manager's mark.
 */
#include "console/sdl/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace console::sdl {

bool desktop_does_full_screen(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL fills in the details only if the caller first states the version it was built with.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  Display* display = info.info.x11.display;
  // A window manager that follows the desktop conventions names its own
  // window on the root window.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // The lookup creates nothing, so None means that no client has used the name.
  if (check == None) {
    return false;
  }
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* value = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &left, &value);
  // A missing property also returns Success, hence the checks of type and count.
  const bool named = status == Success && type == XA_WINDOW && count == 1;
  if (value != nullptr) {
    XFree(value);
  }
  return named;
}

}  // namespace console::sdl
