/*
 * Checks how the setting's text and the network flag give the escape delay: a whole number from 0
 * to 10000 is taken as milliseconds, and the other settings tried fall back to 25, or to 100 over
 * a network.
 */
#include <gtest/gtest.h>

#include "console/terminal_keyboard/terminal_keyboard.h"

namespace console::terminal {
namespace {

TEST(EscapeDelay, TakesASensibleEscdelayAndElseTwentyFiveMsOrAHundredOverANetwork) {
  struct DelayCase {
    const char* setting;
    bool over_a_network;
    int delay_ms;
  };
  // clang-format off
  const DelayCase cases[] = {
      {nullptr,  false, 25},
      {nullptr,  true,  100},
      {"100",    false, 100},
      {"0",      false, 0},
      {"0",      true,  0},     // ESCDELAY wins over the network's
      {"40",     true,  40},
      {"10000",  false, 10000},
      {"10001",  false, 25},    // longer than anyone waits for a key
      {"10001",  true,  100},
      {"-5",     false, 25},
      {"",       false, 25},
      {"",       true,  100},
      {"10ms",   false, 25},
      {"fast",   true,  100},
  };
  // clang-format on
  for (const DelayCase& c : cases) {
    // A null setting is printed as "unset", because a null char pointer must not be streamed.
    EXPECT_EQ(escape_delay_ms_from(c.setting, c.over_a_network), c.delay_ms)
        << (c.setting ? c.setting : "unset") << (c.over_a_network ? " over a network" : "");
  }
}

}  // namespace
}  // namespace console::terminal
