/*
 * Carries out the title program's drawing, text, sound, key and clock calls on the memory and text
 * grid it owns and on the ports it was given. Drawing changes only the memory; in graphics mode
 * show() hands it to the display when the generation or the palette differs from what was last
 * presented. The waits call show() before they sleep, and keys that arrive meanwhile stay in keys_
 * until poll_key takes them.
 */
#include "console/graphics/graphics_console.h"

#include <cmath>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "console/graphics/elapsed_seconds.h"
#include "console/graphics/path_drawing.h"
#include "console/graphics/screen_image.h"
#include "console/graphics/shapes.h"
#include "console/program_end.h"

namespace console {
namespace {

// clang-format off
constexpr double lowest_tone_hz     = 37;
constexpr double longest_tone_ticks = 65535;
// clang-format on

}  // namespace

void GraphicsConsole::clear_screen() {
  memory_.clear();
  text_.clear();
  if (!graphics_mode_) {
    ports_.display.clear_text_screen();
  }
}

void GraphicsConsole::set_graphics_mode() {
  graphics_mode_ = true;
  memory_.clear();
  text_.clear();
}

void GraphicsConsole::set_graphics_palette(int background, int palette) {
  if (background < 0 || background > 15 || palette < 0) {
    throw ConsoleError(error::illegal_function_call, "bad palette");
  }
  // Leaves the memory's generation alone, which is why show() compares the palette separately.
  palette_ = {background, palette & 1};
}

void GraphicsConsole::load_screen_image(const std::string& name) {
  load_screen_image_bytes(memory_, ports_.image_files.read_start(name, screen_image_max_bytes));
}

PixelBlock GraphicsConsole::copy_block(int x1, int y1, int x2, int y2) const {
  return console::copy_block(memory_, x1, y1, x2, y2);
}

void GraphicsConsole::paste_block(int x, int y, const PixelBlock& block) {
  console::paste_block(memory_, x, y, block);
}

void GraphicsConsole::draw_path(int x, int y, std::string_view commands) {
  console::draw_path(memory_, x, y, commands, text_colour);
}

void GraphicsConsole::draw_box(int x1, int y1, int x2, int y2, int colour, bool filled) {
  console::draw_box(memory_, x1, y1, x2, y2, colour, filled);
}

void GraphicsConsole::draw_circle(int x, int y, int radius_px, int colour) {
  console::draw_circle(memory_, x, y, radius_px, colour);
}

void GraphicsConsole::fill_area(int x, int y, int colour, int border_colour) {
  console::fill_area(memory_, x, y, colour, border_colour);
}

void GraphicsConsole::sound(double tone_hz, double duration_ticks) {
  // The negated tests also turn away NaN.
  if (!(tone_hz >= lowest_tone_hz && tone_hz <= rest_tone_hz) ||
      !(duration_ticks >= 0 && duration_ticks <= longest_tone_ticks)) {
    throw ConsoleError(error::illegal_function_call, "bad sound");
  }
  // The range was tested before this rounding, so 36.9 Hz is refused and not raised to 37.
  ports_.tones.queue_tone(static_cast<int>(std::lround(tone_hz)), duration_ticks);
  if (!background_sound_) {
    wait_for_tone(duration_ticks / clock_ticks_per_s);
  }
}

Key GraphicsConsole::poll_key() {
  // The zero timeout gathers typed keys without sleeping. A kept key is asked for only when the
  // queue is still empty, so keys already queued go first.
  ports_.keyboard.wait_for_keys(keys_, 0);
  if (keys_.empty()) {
    ports_.keyboard.take_kept_key(keys_);
  }
  if (keys_.empty()) {
    return {};
  }
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void GraphicsConsole::pause_us(long long timeout_us) {
  show();
  ports_.keyboard.wait_for_keys_us(keys_, timeout_us < 0 ? 0 : timeout_us);
}

double GraphicsConsole::clock_seconds() { return seconds_since_midnight(ports_.clock.now()); }

void GraphicsConsole::run_program(const std::string& name) {
  show();
  ports_.programs.replace_with(name);
}

void GraphicsConsole::end_program(int status) { throw ProgramEnd{status}; }

void GraphicsConsole::show() {
  if (!graphics_mode_) {
    return;
  }
  // Text needs no test of its own: putting a character draws its glyph, which raises the
  // generation.
  if (presented_once_ && memory_.generation() == presented_generation_ &&
      palette_ == presented_palette_) {
    return;
  }
  ports_.display.present(memory_, palette_, text_);
  presented_once_ = true;
  presented_generation_ = memory_.generation();
  presented_palette_ = palette_;
}

// The starting reading is taken before show(), so time spent presenting counts towards the tone. A
// typed key can end a sleep early; the loop then reads the clock again and sleeps only for what is
// left.
void GraphicsConsole::wait_for_tone(double duration_s) {
  ElapsedSeconds elapsed(clock_seconds());
  show();
  while (!elapsed.reached(duration_s)) {
    pause_us(elapsed.remaining_us(duration_s));
    elapsed.update(clock_seconds());
  }
}

}  // namespace console
