#include "console/sdl/lost_display.h"

#include <X11/Xlib.h>
#include <unistd.h>

namespace console::sdl {
namespace {

int terminal_fd_ = -1;
termios found_modes_{};

// Called by Xlib, on the thread whose request found the connection gone,
// with Xlib's state beyond use: nothing here may return to it or touch
// the display again, so the process ends here.
int on_lost_connection(Display*) {
  if (terminal_fd_ >= 0) {
    tcsetattr(terminal_fd_, TCSANOW, &found_modes_);
  }
  constexpr char message[] = "lumivent: the connection to the display was lost\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
  _exit(1);
}

}  // namespace

void end_cleanly_on_lost_display(int terminal_fd, const termios* found_modes) {
  if (found_modes != nullptr) {
    found_modes_ = *found_modes;
    terminal_fd_ = terminal_fd;
  }
  XSetIOErrorHandler(&on_lost_connection);
}

}  // namespace console::sdl
