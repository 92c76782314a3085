#include "console/terminal/window_growth.h"

#include <gtest/gtest.h>

namespace console::terminal {
namespace {

TEST(WindowGrowth, AsksOnlyAWindowTooSmallForTheScreenToGrowAndKeepsWhatIsLarger) {
  struct GrowthCase {
    WindowSize current;
    std::optional<WindowSize> asked;
  };
  // clang-format off
  const GrowthCase cases[] = {
      {{24,  80},  WindowSize{25,  80}},   // most desktop terminals
      {{24, 132},  WindowSize{25, 132}},
      {{40,  79},  WindowSize{40,  80}},
      {{10,  40},  WindowSize{25,  80}},
      {{25,  80},  std::nullopt},
      {{50, 200},  std::nullopt},
      {{0,    0},  std::nullopt},           // a terminal that knows no size
      {{24,   0},  std::nullopt},
  };
  // clang-format on
  for (const GrowthCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current.rows << " x " << c.current.columns);
    EXPECT_EQ(size_to_ask_for(c.current), c.asked);
  }
}

TEST(WindowGrowth, TheRequestIsXtermsWindowOperation) {
  EXPECT_EQ(resize_request({25, 80}), "\x1b[8;25;80t");
  EXPECT_EQ(resize_request({24, 132}), "\x1b[8;24;132t");
}

}  // namespace
}  // namespace console::terminal
