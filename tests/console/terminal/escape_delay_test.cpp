#include <gtest/gtest.h>

#include "console/terminal/terminal_keyboard.h"

namespace console::terminal {
namespace {

TEST(EscapeDelay, TakesASensibleEscdelayAndElseTwentyFiveMs) {
  struct DelayCase {
    const char* setting;
    int delay_ms;
  };
  // clang-format off
  const DelayCase cases[] = {
      {nullptr,  25},
      {"100",    100},
      {"0",      0},
      {"10000",  10000},
      {"10001",  25},   // longer than anyone waits for a key
      {"-5",     25},
      {"",       25},
      {"10ms",   25},
      {"fast",   25},
  };
  // clang-format on
  for (const DelayCase& c : cases) {
    EXPECT_EQ(escape_delay_ms_from(c.setting), c.delay_ms) << (c.setting ? c.setting : "unset");
  }
}

}  // namespace
}  // namespace console::terminal
