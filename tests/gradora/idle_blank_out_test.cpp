// The screen goes blank when a wait has had no key until the fifth minute
// mark, and comes back as it was with the next key.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <tuple>

#include "tests/gradora/gradora_scenario.h"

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

}  // namespace
