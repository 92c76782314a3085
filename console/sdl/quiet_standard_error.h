#pragma once

namespace console::sdl {

// While it lives, standard error goes nowhere. SDL's sound and window
// libraries write their own diagnostics there while they look for devices
// ("ALSA lib ..." on a machine without a sound card, the Wayland library
// without a runtime folder); those lines mean nothing to a student, and
// SDL reports what matters through SDL_GetError. Not for a long stretch:
// other threads' messages would be lost too.
class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_fd_ = -1;
};

}  // namespace console::sdl
