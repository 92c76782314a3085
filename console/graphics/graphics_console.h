#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "console/graphics/display_memory.h"
#include "console/graphics/graphics_palette.h"
#include "console/graphics/graphics_ports.h"
#include "console/graphics/graphics_text.h"
#include "console/graphics/pixel_block.h"
#include "console/keyboard/key.h"
#include "console/ports.h"

namespace console {

// The devices the title program works on: the real run fills them with the
// SDL window and tones, the host clock and exec; tests with fakes.
struct GraphicsConsolePorts {
  GraphicsDisplayPort& display;
  TonePort& tones;
  ClockPort& clock;
  // Also the way to sleep: a wait for keys with a timeout.
  KeyWaitPort& keyboard;
  ProgramRunnerPort& programs;
  ImageFilePort& image_files;
};

// The PC as the title program sees it: the 320 x 200 four-colour mode, the
// speaker, the keyboard, the seconds clock and program replacement. Every
// failing operation raises ConsoleError with the platform's number.
class GraphicsConsole {
 public:
  explicit GraphicsConsole(GraphicsConsolePorts ports) : ports_(ports) {}

  // Screen modes.
  void clear_screen();
  void set_graphics_mode();
  void hide_key_legend() { key_legend_hidden_ = true; }
  // A background outside 0-15 or a negative palette raises 5; an odd
  // palette number is palette 1, an even one palette 0.
  void set_graphics_palette(int background, int palette);

  // Graphics: see the functions of console/graphics/ for the rules.
  void load_screen_image(const std::string& name);
  PixelBlock copy_block(int x1, int y1, int x2, int y2) const;
  void paste_block(int x, int y, const PixelBlock& block);
  void draw_path(int x, int y, std::string_view commands);
  void draw_box(int x1, int y1, int x2, int y2, int colour, bool filled);
  void draw_circle(int x, int y, int radius_px, int colour);
  void fill_area(int x, int y, int colour, int border_colour);

  // Text on the 40 x 25 grid.
  void move_cursor(int row, int column) { text_.move_cursor(row, column); }
  void put_text(std::string_view text) { text_.put_text(memory_, text); }
  void put_line(std::string_view text) { text_.put_line(memory_, text); }

  // Sound. Before set_background_sound a tone is waited for.
  void set_background_sound() { background_sound_ = true; }
  // A tone below 37 Hz or above 32767 Hz, or a duration outside 0-65535
  // ticks, raises 5.
  void sound(double tone_hz, double duration_ticks);

  // Keyboard and time.
  // Takes the next key typed, or "" at once. It does not show the screen:
  // the wait that follows a look at the keys does.
  Key poll_key();
  // Shows what was drawn since the screen was last shown. Every wait does
  // this first, so a waiting routine calls it where showing should count
  // as part of its wait.
  void show();
  // Sleeps until `timeout_ms` passes or a key is typed; keys typed wait for
  // poll_key. The screen is shown first.
  void pause_ms(int timeout_ms) { pause_us(timeout_ms * 1000LL); }
  void pause_us(long long timeout_us);
  double clock_seconds();

  // Files and programs.
  void close_all_files() {}  // images are read whole; no file stays open
  void run_program(const std::string& name);
  [[noreturn]] void end_program(int status = 0);

  const DisplayMemory& memory() const { return memory_; }
  const GraphicsText& text() const { return text_; }
  const GraphicsPalette& palette() const { return palette_; }
  bool graphics_mode() const { return graphics_mode_; }
  bool key_legend_hidden() const { return key_legend_hidden_; }
  bool background_sound() const { return background_sound_; }

 private:
  void wait_for_tone(double duration_s);

  GraphicsConsolePorts ports_;
  DisplayMemory memory_;
  GraphicsText text_;
  GraphicsPalette palette_;
  std::deque<Key> keys_;
  bool graphics_mode_ = false;
  bool key_legend_hidden_ = false;
  bool background_sound_ = false;
  bool presented_once_ = false;
  std::uint64_t presented_generation_ = 0;
  GraphicsPalette presented_palette_;
};

}  // namespace console
