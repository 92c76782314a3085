#pragma once

#include <functional>
#include <ostream>

#include "console/console_error.h"
#include "console/graphics/graphics_console.h"
#include "lumivent/beat_clock.h"
#include "lumivent/title_state.h"

namespace lumivent {

// The title: the picture for four seconds, then the beating heart and the
// running trace until Enter, then the quiz program "ECG" in its place.
class TitleProgram {
 public:
  // Errors that end the program are reported on `report`.
  TitleProgram(console::GraphicsConsole& console, std::ostream& report)
      : console_(console), report_(report) {}

  // Returns only by ProgramEnd (from end_program) or by the process being
  // replaced.
  [[noreturn]] void run();

  const TitleState& state() const { return state_; }

 private:
  // Runs one step under the program's error handler: a missing file (53)
  // closes the files and goes on with the next step; any other error ends
  // the program at once, without starting "ECG".
  void step(const std::function<void()>& action);
  [[noreturn]] void report_failure(const console::ConsoleError& e);

  bool last_key_is_enter() const;
  // The picture and its four seconds; false when Enter was seen as soon as it
  // was loaded.
  bool show_picture();
  void draw_title_screen();
  void run_beat_loop();
  void first_half_beat();
  void second_half_beat();
  // "LOADING PROGRAM", held long enough to be read.
  void show_loading_screen();
  // Starts "ECG"; without it the program ends with status 1 and says why.
  [[noreturn]] void hand_off();

  console::GraphicsConsole& console_;
  std::ostream& report_;
  TitleState state_;
  BeatClock beat_clock_{console_};
};

}  // namespace lumivent
