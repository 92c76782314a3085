#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <tuple>

#include "tests/fakes/test_console.h"
#include "toolkit/message_line.h"
#include "toolkit/restart_at_main_menu.h"
#include "toolkit/screen_state.h"

namespace {

TEST(MessageLine, AMessageLeavesTheScreenBehindItUntouched) {
  test::TestConsole t;
  toolkit::ScreenState s(*t.console);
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
      {"{", "["},
      {"a", "A"},
      {"`", "`"},
      {console::extended_key(console::scan::up), console::extended_key(console::scan::up)}};
  for (const auto& [typed, folded] : cases) {
    test::TestConsole t;
    toolkit::ScreenState s(*t.console);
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
    t.use_keyboard(counter);
    toolkit::ScreenState s(*t.console);
    t.pause_ms(idle_seconds * 1000LL);
    t.keys("k");
    toolkit::wait_any_key(s);
    EXPECT_EQ(s.last_key, "K");
    // The scripted pause ends in a wait of its own, before the key: one more.
    EXPECT_LE(counter.wake_ups, 2 * idle_seconds / 60 + 1);
  }
}

}  // namespace
