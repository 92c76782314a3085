#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <tuple>

#include "tests/gradora/gradora_scenario.h"
#include "toolkit/message_line.h"
#include "toolkit/restart_at_main_menu.h"
#include "toolkit/session.h"

namespace {

using test::GradoraScenario;

std::string clock_text(test::FakeClock& clock) {
  const auto t = clock.now();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

bool screen_is_blank(const console::TextScreen& s) {
  for (int row = 1; row <= console::TextScreen::rows; ++row) {
    for (int column = 1; column <= console::TextScreen::columns; ++column) {
      if (s.cell(row, column) != console::Cell{' ', 7, 0, false}) {
        return false;
      }
    }
  }
  return true;
}

TEST(IdleBlankOut, ComesAtTheFifthMinuteMarkAfterTheWaitBegan) {
  const std::tuple<int, int, int, const char*> cases[] = {
      {10, 17, 40, "10:22:00"},
      {10, 58, 10, "11:03:00"},
      {10, 20, 0, "10:25:00"},
      {23, 57, 30, "00:02:00"},  // across midnight
  };
  for (const auto& [hour, minute, second, blank_at] : cases) {
    GradoraScenario g;  // no MODE.PRG: the start-up message waits
    g.clock.set(2024, 3, 15, hour, minute, second);
    g.pause_ms(10 * 60 * 1000);
    std::string blanked_at;
    g.keyboard.before_each_wait = [&] {
      if (blanked_at.empty() && screen_is_blank(g.screen())) {
        blanked_at = clock_text(g.clock);
        EXPECT_FALSE(g.screen().cursor_visible());
      }
    };
    EXPECT_EQ(g.run(), std::nullopt);
    EXPECT_EQ(blanked_at, blank_at);
  }
}

TEST(IdleBlankOut, TheKeyThatEndsItIsNotAChoiceAndTheMenuComesBack) {
  GradoraScenario g;  // no MODE.PRG: the start-up message waits
  g.clock.set(2024, 3, 15, 9, 0, 0);
  g.pause_ms(6 * 60 * 1000);
  g.keys("3");  // ends the blank-out
  g.at_next_wait([&] {
    const auto& s = g.screen();
    EXPECT_EQ(test::text_at(s, 3, 33, 15), "TEACHER OPTIONS");
    EXPECT_EQ(test::text_at(s, 7, 9, 5), "---->");  // mode 1, the 3 not taken
    EXPECT_EQ(test::text_at(s, 22, 38, 2), "  ");
    EXPECT_TRUE(s.cursor_visible());
  });
  g.keys("\x1b");  // no choice was accepted: leaving saves nothing
  EXPECT_EQ(g.run(), 0);
  EXPECT_FALSE(g.drive_c.exists("MODE.PRG"));
}

TEST(MessageLine, AMessageLeavesTheScreenBehindItUntouched) {
  test::TestConsole t;
  toolkit::Session s(*t.console);
  auto& c = *t.console;
  for (int row = 1; row <= 23; ++row) {
    c.move_cursor(row, 1);
    c.put_text(std::string(80, static_cast<char>('A' + row % 26)));
  }
  const std::string before_row_23 = c.screen().row_text(23);
  t.keys("x");
  toolkit::show_message(s, "OUT OF STRING SPACE");
  EXPECT_EQ(c.screen().row_text(23), before_row_23);
  EXPECT_EQ(c.screen().row_text(24), std::string(80, ' '));
  EXPECT_EQ(test::text_at(c.screen(), 25, 28, 25), "PRESS ANY KEY TO CONTINUE");
  EXPECT_EQ(s.last_key, "X");
  EXPECT_EQ(c.screen().foreground(), 7);
}

TEST(MessageLine, MessagesAreCentredWithHalvesToEven) {
  const std::pair<const char*, int> cases[] = {
      {"FILE BUSY", 36},
      {"OUT OF MEMORY", 34},
      {"OUT OF STRING SPACE", 30},
      {"DEVICE TIMEOUT", 33},
      {"PRINTER NOT READY", 32},
      {"TOO MANY FILES IN DIRECTORY", 26},
      {"DISK DRIVE NOT READY", 30},
      {"DISK MEDIA ERROR", 32},
      {"RESET DATA DISK DRIVE!", 29},
      {"PRESS ANY KEY TO CONTINUE", 28},
  };
  for (const auto& [message, column] : cases) {
    EXPECT_EQ(toolkit::centred_column(message), column) << message;
  }
}

TEST(MessageLine, KeysAreFolded) {
  const std::pair<console::Key, console::Key> cases[] = {
      {"{", "["}, {"a", "A"}, {"`", "`"}, {console::extended_key(72), console::extended_key(72)}};
  for (const auto& [typed, folded] : cases) {
    test::TestConsole t;
    toolkit::Session s(*t.console);
    t.key(typed);
    toolkit::wait_any_key(s);
    EXPECT_EQ(s.last_key, folded);
  }
}

// Counts the waits that slept and ended without a key: the wake-ups.
class WakeUpCounter : public console::KeyboardPort {
 public:
  explicit WakeUpCounter(console::KeyboardPort& keys) : keys_(keys) {}
  void wait_for_keys(std::deque<console::Key>& keys, int timeout_ms) override {
    const std::size_t before = keys.size();
    keys_.wait_for_keys(keys, timeout_ms);
    if (timeout_ms != 0 && keys.size() == before) {
      ++wake_ups;
    }
  }
  int wake_ups = 0;

 private:
  console::KeyboardPort& keys_;
};

// The idle wait sleeps until the blank-out could next come, and looks at
// the clock at least twice a minute in case the clock was set meanwhile.
TEST(MessageLine, IdleWaitWakesAtMostTwiceAMinute) {
  const std::tuple<int, int, int, int> cases[] = {
      // start hh:mm:ss, idle seconds before a key
      {10, 17, 40, 10},     {10, 17, 40, 60},         {10, 17, 40, 4 * 60},
      {10, 59, 59, 4 * 60}, {10, 20, 0, 4 * 60 + 59},
  };
  for (const auto& [hour, minute, second, idle_seconds] : cases) {
    SCOPED_TRACE(std::to_string(idle_seconds) + " s from " + std::to_string(minute));
    test::TestConsole t;
    t.clock.set(2024, 3, 15, hour, minute, second);
    WakeUpCounter counter(t.keyboard);
    console::Console c(console::ConsolePorts{
        t.display, counter, t.clock, t.file_system, t.printer, t.programs,
        console::DriveFolders{t.drive_b.path().string(), t.drive_c.path().string()}});
    toolkit::Session s(c);
    t.pause_ms(idle_seconds * 1000LL);
    t.keys("k");
    toolkit::wait_any_key(s);
    EXPECT_EQ(s.last_key, "K");
    // The scripted pause ends in a wait of its own, before the key: one more.
    EXPECT_LE(counter.wake_ups, 2 * idle_seconds / 60 + 1);
  }
}

}  // namespace
