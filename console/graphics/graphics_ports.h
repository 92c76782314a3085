#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "console/graphics/display_memory.h"
#include "console/graphics/graphics_palette.h"
#include "console/graphics/graphics_text.h"
#include "console/keyboard/key.h"
#include "console/ports.h"

namespace console {

// Where the graphics mode is seen.
class GraphicsDisplayPort {
 public:
  virtual ~GraphicsDisplayPort() = default;
  // The text mode's clear_screen: the terminal the program runs in.
  virtual void clear_text_screen() = 0;
  // Shows the display memory; called before every wait, only after a change.
  // `text` is what the text grid holds, for a display that shows it as text.
  virtual void present(const DisplayMemory& memory, const GraphicsPalette& palette,
                       const GraphicsText& text) = 0;
};

// clang-format off
inline constexpr int    rest_tone_hz      = 32767;
inline constexpr double clock_ticks_per_s = 18.2;
// clang-format on

// The speaker: tones play one after another in the background.
class TonePort {
 public:
  virtual ~TonePort() = default;
  // Queues a square wave of `tone_hz` (rest_tone_hz is silence) lasting
  // `duration_ticks` clock ticks and returns at once.
  virtual void queue_tone(int tone_hz, double duration_ticks) = 0;
};

// The keyboard as the title sleeps on it: to the microsecond, since a
// millisecond rounded up at every wait adds up over the beats.
class KeyWaitPort : public KeyboardPort {
 public:
  // wait_for_keys with the timeout in microseconds; by default rounded up
  // to whole milliseconds.
  virtual void wait_for_keys_us(std::deque<Key>& keys, long long timeout_us) {
    wait_for_keys(keys, static_cast<int>((timeout_us + 999) / 1000));
  }
  // Takes at most one key that the device holds until it is asked for: the
  // terminal's, whose keys the title never took are the next program's, as
  // the PC's keyboard buffer outlived the program. By default there are
  // none.
  virtual void take_kept_key(std::deque<Key>& keys) { (void)keys; }
};

// Saved display-memory images such as "PHEART.PIC".
class ImageFilePort {
 public:
  virtual ~ImageFilePort() = default;
  // At most `max_bytes` of the named file; ConsoleError 53 when it is missing.
  virtual std::string read_start(const std::string& name, std::size_t max_bytes) = 0;
};

}  // namespace console
