#include "toolkit/message_line.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/numbers/number_forms.h"
#include "toolkit/colour_scheme.h"
#include "toolkit/key_folding.h"
#include "toolkit/restart_at_main_menu.h"
#include "toolkit/screen_state.h"

namespace toolkit {
namespace {

constexpr int kMessageRow = 24;
constexpr int kBottomRow = 25;
// Every prompt of row 25 stands within these columns, the widest being
// "PRESS ANY KEY TO CONTINUE".
constexpr int kBottomPromptColumn = 28;
constexpr int kBottomPromptWidth = 25;
constexpr int kIdleMinutes = 4;
// The idle wait sleeps until the blank-out could first come, but looks at
// the clock at least this often, so that a clock set meanwhile is noticed.
constexpr int kLongestIdleSleepMs = 30'000;
// Long enough to read a file's name, short enough not to hold anyone up.
constexpr int kMomentMs = 2'500;

// The idle state of one key wait.
struct IdleState {
  int start_minute = 0;
  bool started = false;
  bool timed_out = false;
};

void check_idle_time(ScreenState& s, IdleState& idle) {
  const std::string time = s.console.current_time();
  const int minute = std::stoi(time.substr(3, 2));
  if (!idle.started) {
    idle.start_minute = minute;
    idle.started = true;
  }
  if (idle.start_minute > minute) {
    idle.start_minute -= 60;
  }
  if (minute > idle.start_minute + kIdleMinutes) {
    idle.timed_out = true;
  }
}

// From now to the start of the minute at which check_idle_time times out.
int idle_sleep_ms(ScreenState& s, const IdleState& idle) {
  const double now = s.console.clock_seconds();
  const double minute = std::floor(now / 60.0);
  const double minute_of_hour = std::fmod(minute, 60.0);
  const double minutes_left = idle.start_minute + kIdleMinutes + 1 - minute_of_hour;
  const double ms_left = std::ceil((minutes_left * 60.0 - (now - minute * 60.0)) * 1000.0);
  return static_cast<int>(std::clamp(ms_left, 1.0, static_cast<double>(kLongestIdleSleepMs)));
}

void blank_until_key(ScreenState& s) {
  auto& c = s.console;
  c.set_colour(ColourScheme::light_grey, ColourScheme::black, ColourScheme::black);
  c.move_cursor(1, 1);
  c.set_cursor_visible(false);
  c.clear_screen();
  s.last_key = c.next_key();
  c.move_cursor(1, 1);
  c.set_cursor_visible(true);
}

}  // namespace

int centred_column(std::string_view text) {
  return console::whole_number(40.0 - static_cast<double>(text.size()) / 2.0, 1);
}

void show_message(ScreenState& s, std::string_view message) {
  auto& c = s.console;
  c.set_text_mode();
  const int column = centred_column(message);
  c.move_cursor(kMessageRow, column);
  c.set_colour(s.colours.background, s.colours.plain);
  c.put_text(message);
  c.set_colour(s.colours.plain, ColourScheme::black);
  press_any_key(s);
  c.move_cursor(kMessageRow, column);
  c.put_text(std::string(message.size(), ' '));
}

void show_for_a_moment(ScreenState& s, std::string_view notice) {
  auto& c = s.console;
  const std::string shown(notice.substr(0, 80));
  const int column = centred_column(shown);
  c.move_cursor(kMessageRow, column);
  c.set_colour(s.colours.background, s.colours.plain);
  c.put_text(shown);
  c.set_colour(s.colours.plain, ColourScheme::black);
  c.await_key(kMomentMs);
  c.move_cursor(kMessageRow, column);
  c.put_text(std::string(shown.size(), ' '));
}

void press_any_key(ScreenState& s) {
  s.bottom_message = "PRESS ANY KEY TO CONTINUE";
  show_bottom_message(s);
  wait_any_key(s);
}

void erase_bottom_prompt(ScreenState& s) {
  s.console.move_cursor(kBottomRow, kBottomPromptColumn);
  s.console.put_text(std::string(kBottomPromptWidth, ' '));
}

void show_bottom_message(ScreenState& s) {
  erase_bottom_prompt(s);
  s.console.move_cursor(kBottomRow, centred_column(s.bottom_message));
  s.console.put_text(s.bottom_message);
}

void wait_any_key(ScreenState& s) {
  IdleState idle;
  for (;;) {
    s.last_key = s.console.poll_key();
    check_idle_time(s, idle);
    if (idle.timed_out) {
      blank_until_key(s);
      throw RestartAtMainMenu{};
    }
    if (!s.last_key.empty()) {
      break;
    }
    s.console.await_key(idle_sleep_ms(s, idle));
  }
  s.last_key = folded(s.last_key);
}

}  // namespace toolkit
