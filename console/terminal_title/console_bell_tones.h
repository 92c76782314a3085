#pragma once

#include <string>

#include "console/graphics/graphics_ports.h"

namespace console::terminal_title {

// The Linux console's sequences that ring its bell at a pitch for a time
// (console_codes(4)); empty for a rest.
std::string bell_tone_codes(int tone_hz, double duration_ticks);
// Gives the bell its own pitch and length back.
inline constexpr const char* bell_defaults_codes = "\x1b[10]\x1b[11]";

// The speaker as the terminal's bell, where the terminal can set its pitch
// (the Linux console); elsewhere silent. The bell rings by itself while
// the title goes on.
class ConsoleBellTones : public TonePort {
 public:
  ConsoleBellTones(int terminal_fd, bool pitch_settable)
      : fd_(terminal_fd), pitch_settable_(pitch_settable) {}

  void queue_tone(int tone_hz, double duration_ticks) override;

 private:
  int fd_;
  bool pitch_settable_;
};

}  // namespace console::terminal_title
