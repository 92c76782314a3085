/*
 * Plays the title in a fixed order: picture, title screen, beats until Enter, loading notice, then
 * the start of ECG. The work is cut into steps, and a step that misses a file is abandoned while
 * the next one still runs. The last key, the trace position, the beat count and the two heart
 * blocks live in state_ and pass from one method to the next. Each way through run closes with
 * hand_off, which does not return.
 */
#include "lumivent/title_program.h"

#include <string>

#include "console/console_error.h"
#include "console/error_numbers.h"
#include "lumivent/wait_seconds.h"

namespace lumivent {
namespace {

// clang-format off
constexpr float  picture_hold_s       = 4;
constexpr double contraction_shown_s  = 0.2;
constexpr double rest_shown_s         = 0.4;
constexpr float  loading_shown_s      = 0.5f;  // long enough to be read
constexpr float  piece_a_width_px     = 30;
constexpr float  piece_b_width_px     = 18;
constexpr float  beats_per_sweep      = 6;   // the sweep restarts after one more
constexpr int    heart_x              = 120;
constexpr int    heart_y              = 60;
constexpr int    trace_upper_y        = 179;
constexpr int    trace_lower_y        = 180;
constexpr int    thump_hz             = 37;
constexpr int    second_thump_hz      = 40;
constexpr int    text_columns         = 40;
// clang-format on

}  // namespace

// What the action did before a missing file stays done and the rest of it is skipped, so calls
// that depend on each other belong in one step.
void TitleProgram::step(const std::function<void()>& action) {
  try {
    action();
  } catch (const console::ConsoleError& e) {
    if (e.number() == console::error::file_not_found) {
      console_.close_all_files();
      return;
    }
    report_failure(e);
  }
}

void TitleProgram::report_failure(const console::ConsoleError& e) {
  // Written first, because end_program does not return.
  report_ << "lumivent: stopped by error " << e.number() << " (" << e.what() << ")\n";
  console_.end_program(1);
}

bool TitleProgram::last_key_is_enter() const {
  return console::is_key(state_.last_key, console::key::enter);
}

void TitleProgram::run() {
  step([&] { console_.clear_screen(); });
  step([&] { state_.last_key = console_.poll_key(); });
  // Enter typed this early skips the picture, the heart and the loading notice alike.
  if (last_key_is_enter()) {
    hand_off();
  }
  if (!show_picture()) {
    hand_off();
  }
  draw_title_screen();
  run_beat_loop();
  show_loading_screen();
  hand_off();
}

bool TitleProgram::show_picture() {
  step([&] {
    console_.clear_screen();
    console_.set_graphics_mode();
    console_.hide_key_legend();
    console_.set_graphics_palette(0, 1);
    console_.set_background_sound();
  });
  step([&] { console_.load_screen_image("PHEART.PIC"); });
  step([&] { state_.last_key = console_.poll_key(); });
  if (last_key_is_enter()) {
    return false;
  }
  // Both blocks must be cut out before draw_title_screen clears the picture. If the picture was
  // missing, this step still runs and copies from the cleared screen.
  step([&] {
    state_.left_heart = console_.copy_block(20, 132, 110, 197);
    state_.right_heart = console_.copy_block(220, 132, 310, 197);
  });
  step([&] {
    console_.draw_path(130, trace_upper_y, path_a);
    console_.draw_path(130, trace_lower_y, path_a);
    console_.draw_path(160, trace_upper_y, path_a);
    console_.draw_path(160, trace_lower_y, path_a);
  });
  step([&] { wait_seconds(console_, picture_hold_s); });
  return true;
}

void TitleProgram::draw_title_screen() {
  step([&] {
    console_.clear_screen();
    console_.draw_box(50, 20, 280, 160, 3, true);
    console_.draw_circle(164, 90, 70, 0);
    console_.fill_area(161, 90, 0, 0);
  });
  step([&] {
    console_.move_cursor(2, 16);
    console_.put_text("VELTRACOR");
    console_.move_cursor(25, 10);
    console_.put_text("PRESS ENTER TO CONTINUE");
  });
  // The beat loop counts on both starting at zero, so that the first trace begins at the left
  // edge.
  state_.trace_position = 0;
  state_.beat_count = 0;
}

void TitleProgram::run_beat_loop() {
  // Keys are polled in the second half only, so after Enter one more first half is drawn before
  // the loop ends.
  for (;;) {
    first_half_beat();
    if (last_key_is_enter()) {
      return;
    }
    second_half_beat();
  }
}

void TitleProgram::first_half_beat() {
  beat_clock_.start_beat();
  step([&] { console_.sound(thump_hz, 0.4); });
  step([&] {
    console_.paste_block(heart_x, heart_y, state_.right_heart);
    beat_clock_.wait_until(contraction_shown_s);
    console_.paste_block(heart_x, heart_y, state_.right_heart);
  });
  step([&] {
    const int x = static_cast<int>(state_.trace_position);
    console_.draw_path(x, trace_upper_y, path_a);
    console_.draw_path(x, trace_lower_y, path_a);
    // Moves the start on for the second half's piece: the first beat draws at 0 and then at 30,
    // and the next beat begins at 48.
    state_.trace_position += piece_a_width_px;
  });
  step([&] {
    console_.sound(thump_hz, 0.1);
    console_.sound(console::rest_tone_hz, 0.04);
    console_.sound(second_thump_hz, 0.1);
  });
}

void TitleProgram::second_half_beat() {
  step([&] {
    state_.last_key = console_.poll_key();
    state_.beat_count += 1;
  });
  step([&] { console_.paste_block(heart_x, heart_y, state_.left_heart); });
  step([&] {
    const int x = static_cast<int>(state_.trace_position);
    console_.draw_path(x, trace_upper_y, path_b);
    console_.draw_path(x, trace_lower_y, path_b);
    state_.trace_position += piece_b_width_px;
    // Both waits count from the beat's start, so this one ends at 0.2 + 0.4 = 0.6 s, not 0.4 s
    // after the drawing.
    beat_clock_.wait_until(contraction_shown_s + rest_shown_s);
    console_.paste_block(heart_x, heart_y, state_.left_heart);
  });
  // The seventh beat draws its pieces at 288 and 318; its count of 7 exceeds 6, so the eighth
  // starts again at 0.
  if (state_.beat_count > beats_per_sweep) {
    state_.trace_position = 0;
    state_.beat_count = 0;
    step([&] {
      // Spaces across two text rows wipe the old trace without clearing the screen, which would
      // take the heart and the box with it.
      const std::string blank_row(text_columns, ' ');
      console_.move_cursor(23, 1);
      console_.put_text(blank_row);
      console_.move_cursor(22, 1);
      console_.put_text(blank_row);
    });
  }
}

void TitleProgram::show_loading_screen() {
  step([&] {
    console_.clear_screen();
    console_.move_cursor(14, 14);
    console_.put_line("LOADING PROGRAM");
    console_.move_cursor(15, 14);
    console_.put_line("===============");
  });
  step([&] { wait_seconds(console_, loading_shown_s); });
}

void TitleProgram::hand_off() {
  // Does not go through step, which would take a missing ECG as a reason to carry on.
  try {
    console_.run_program("ECG");
  } catch (const console::ConsoleError& e) {
    // report_failure does not return, so what follows deals with a missing file only.
    if (e.number() != console::error::file_not_found) {
      report_failure(e);
    }
    // Without its quiz the title has failed: it says where it looked.
    console_.close_all_files();
    report_ << "lumivent: cannot start ECG: " << e.detail() << "\n";
    console_.end_program(1);
  }
  // Reached when run_program comes back without an error; the program still ends here.
  console_.end_program();
}

}  // namespace lumivent
