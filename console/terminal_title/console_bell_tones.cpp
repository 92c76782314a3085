/*
 * Rings the terminal's bell as a speaker, writing each tone as one string of codes and dropping
 * tones where the pitch cannot be set.
 */
#include "console/terminal_title/console_bell_tones.h"

#include <algorithm>
#include <cmath>

#include "console/host/file_descriptor.h"

namespace console::terminal_title {

std::string bell_tone_codes(int tone_hz, double duration_ticks) {
  if (tone_hz == rest_tone_hz) {
    return {};
  }
  // The console counts whole milliseconds; the beat's thumps last a few.
  const long duration_ms = std::max(1L, std::lround(duration_ticks * 1000 / clock_ticks_per_s));
  // The bell character comes last, after its settings: 440 Hz for 50 ms sends 10;440, then 11;50,
  // then the ring.
  return "\x1b[10;" + std::to_string(tone_hz) + "]\x1b[11;" + std::to_string(duration_ms) + "]\a";
}

void ConsoleBellTones::queue_tone(int tone_hz, double duration_ticks) {
  if (pitch_settable_) {
    console::write_all(fd_, bell_tone_codes(tone_hz, duration_ticks));
  }
}

}  // namespace console::terminal_title
