/*
 * Runs wait_seconds on a rig whose clock and keyboard are fakes, then reads back how much fake
 * time went by and which keys are still there to poll.
 */
#include "lumivent/wait_seconds.h"

#include <gtest/gtest.h>

#include "tests/fakes/title_rig.h"

namespace {

using test::TitleRig;

constexpr long long ms_per_day = 86400000;

// Starting 500 ms before midnight, a 2 s wait ends 1500 ms into the next day, where the time since
// midnight is smaller than at the start. Zero and negative durations must take no time.
TEST(WaitSeconds, LastsItsDurationWhereverItStarts) {
  struct Case {
    const char* what;
    long long start_ms;  // since midnight
    float duration_s;
    long long expected_ms;
  };
  // clang-format off
  const Case cases[] = {
      {"in the morning",           10 * 3600 * 1000LL,  4.0f, 4000},
      {"a fifth",                  10 * 3600 * 1000LL,  0.2f,  200},
      {"across midnight",          ms_per_day - 500,    2.0f, 2000},
      {"ending at midnight",       ms_per_day - 400,    0.4f,  400},
      {"starting at midnight",     0,                   0.4f,  400},
      {"nothing",                  1234,                0.0f,    0},
      {"less than nothing",        1234,               -1.0f,    0},
  };
  // clang-format on
  for (const Case& c : cases) {
    TitleRig rig;
    rig.clock.set_ms_since_midnight(c.start_ms);
    lumivent::wait_seconds(rig.console, c.duration_s);
    EXPECT_EQ(rig.clock.elapsed_ms(), c.expected_ms) << c.what;
  }
}

TEST(WaitSeconds, KeysTypedMeanwhileStayForTheNextPoll) {
  TitleRig rig;
  // Both keys arrive inside the 400 ms wait, which must neither end early nor swallow them.
  rig.keyboard.type_at(100, console::ordinary_key('a'));
  rig.keyboard.type_at(300, console::ordinary_key('b'));
  lumivent::wait_seconds(rig.console, 0.4f);
  EXPECT_EQ(rig.clock.elapsed_ms(), 400);
  EXPECT_EQ(rig.console.poll_key(), "a");
  EXPECT_EQ(rig.console.poll_key(), "b");
  EXPECT_EQ(rig.console.poll_key(), "");
}

}  // namespace
