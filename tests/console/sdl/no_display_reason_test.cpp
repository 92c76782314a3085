#include "console/sdl/no_display_reason.h"

#include <gtest/gtest.h>

namespace {

// What is said when SDL found no display to open: the display that was
// named and could not be opened, or that none was named.
TEST(NoDisplayReason, NamesTheDisplayThatCouldNotBeOpened) {
  struct Case {
    const char* x_display;
    const char* wayland_display;
    const char* reason;
  };
  // clang-format off
  const Case cases[] = {
      {":83",    nullptr,     "cannot open the display :83"},
      {":83",    "wayland-1", "cannot open the display :83 or the Wayland display wayland-1"},
      {nullptr,  "wayland-1", "cannot open the Wayland display wayland-1"},
      {"",       "",          "no display is named (DISPLAY and WAYLAND_DISPLAY are not set)"},
      {nullptr,  nullptr,     "no display is named (DISPLAY and WAYLAND_DISPLAY are not set)"},
  };
  // clang-format on
  for (const Case& c : cases) {
    EXPECT_EQ(console::sdl::no_display_reason(c.x_display, c.wayland_display), c.reason);
  }
}

}  // namespace
