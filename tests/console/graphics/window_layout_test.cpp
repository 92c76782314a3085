/*
 * Checks how the largest 4:3 picture is placed in a given space. One table goes through
 * opening_window, which takes a screen area less the window's frame and stops at 960 x 720; the
 * other goes through letterbox, which takes a bare width and height and has no such cap.
 */
#include "console/graphics/window_layout.h"

#include <gtest/gtest.h>

namespace {

using console::Area;
using console::WindowFrame;

TEST(OpeningWindow, TheLargestFourByThreeThatFitsTheUsableAreaCentred) {
  struct Case {
    const char* what;
    Area usable;
    // What the frame takes from the sides, the top first. With {30, 1, 1, 1} on 1366 x 741, 1364 x
    // 710 is left; 710 / 3 is 236, so the picture is 944 x 708, at y = 27 + 30 + 1 = 58.
    WindowFrame frame;
    Area expected;
  };
  // clang-format off
  const Case cases[] = {
      {"800 x 600, no window manager",  {0, 0, 800, 600},      {},              {0, 0, 800, 600}},
      {"1024 x 768",                    {0, 0, 1024, 768},     {},              {32, 24, 960, 720}},
      {"never above 960 x 720",         {0, 0, 3840, 2160},    {},              {1440, 720, 960, 720}},
      {"a laptop with a top panel",     {0, 27, 1366, 741},    {30, 1, 1, 1},   {211, 58, 944, 708}},
      {"the frame on a small screen",   {0, 0, 800, 600},      {24, 2, 2, 2},   {18, 24, 764, 573}},
      {"a second monitor to the right", {1920, 0, 1920, 1080}, {},              {2400, 180, 960, 720}},
      {"an uneven area",                {0, 0, 801, 601},      {},              {0, 0, 800, 600}},
      {"narrower than 4:3",             {0, 0, 600, 800},      {},              {0, 175, 600, 450}},
      {"no room at all",                {10, 20, 2, 2},        {},              {10, 20, 4, 3}},
      {"nothing known of the desktop",  {0, 0, 0, 0},          {},              {0, 0, 4, 3}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const Area got = console::opening_window(c.usable, c.frame);
    EXPECT_EQ(got.x, c.expected.x) << c.what;
    EXPECT_EQ(got.y, c.expected.y) << c.what;
    EXPECT_EQ(got.width_px, c.expected.width_px) << c.what;
    EXPECT_EQ(got.height_px, c.expected.height_px) << c.what;
    // Exact in whole pixels, since the size is a whole number of 4 x 3 units: 801 x 601 holds 200
    // of them, so 800 x 600. With no room at all, one unit is still given.
    EXPECT_EQ(got.width_px * 3, got.height_px * 4) << c.what;
  }
}

TEST(Letterbox, TheLargestFourByThreeRectangleInTheMiddle) {
  struct Case {
    int width_px;
    int height_px;
    Area expected;
  };
  // clang-format off
  const Case cases[] = {
      {960,  720,  {0, 0, 960, 720}},
      {1920, 1080, {240, 0, 1440, 1080}},   // bars left and right
      {1280, 1024, {0, 32, 1280, 960}},     // bars above and below
      {801,  600,  {0, 0, 800, 600}},
      {0,    0,    {0, 0, 0, 0}},
      {-5,   100,  {0, 0, 0, 0}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // A zero or negative size gives an empty area here, not the 4 x 3 minimum of opening_window.
    EXPECT_EQ(console::letterbox(c.width_px, c.height_px), c.expected)
        << c.width_px << " x " << c.height_px;
  }
}

}  // namespace
