/*
 * Checks how a setting's text decides between full screen and a window, and which texts put a note
 * on the given stream.
 */
#include "console/sdl/full_screen_setting.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(FullScreenSetting, OneStartsInFullScreenAndAWrongValueIsNamed) {
  struct Case {
    const char* value;
    bool full_screen;
    bool named;
  };
  // clang-format off
  const Case cases[] = {
      {nullptr, false, false},
      {"",      false, false},
      {"0",     false, false},
      {"1",     true,  false},
      {"yes",   false, true},
      {"11",    false, true},
      {" 1",    false, true},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A new stream for each case keeps one value's note out of the next comparison.
    std::ostringstream notes;
    const char* shown = c.value ? c.value : "(unset)";
    EXPECT_EQ(console::sdl::full_screen_from_setting(c.value, notes), c.full_screen) << shown;
    // The value counts as a whole, so 11 and a 1 after a blank are refused. Only non-null values
    // are marked as named, so c.value can be joined to a string here.
    if (c.named) {
      EXPECT_EQ(notes.str(), std::string("lumivent: VELTRACOR_FULLSCREEN=") + c.value +
                                 " is neither 1 nor 0; the title opens in a window\n");
    } else {
      EXPECT_EQ(notes.str(), "") << shown;
    }
  }
}

}  // namespace
