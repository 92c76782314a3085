#include "console/sdl/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace console::sdl {
namespace {

const terminal::TerminalModes* found_modes_ = nullptr;

// Called by Xlib, on the thread whose request found the connection gone,
// with Xlib's state beyond use: nothing here may return to it or touch
// the display again, so the process ends here.
int on_lost_connection(Display*) {
  if (found_modes_ != nullptr) {
    found_modes_->give_back_from_handler();
  }
  constexpr char message[] = "lumivent: the connection to the display was lost\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
  _exit(1);
}

}  // namespace

void end_cleanly_on_lost_display(const terminal::TerminalModes* found_modes) {
  found_modes_ = found_modes;
  XSetIOErrorHandler(&on_lost_connection);
}

}  // namespace console::sdl
