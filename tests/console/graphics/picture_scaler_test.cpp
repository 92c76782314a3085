#include "console/graphics/picture_scaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using console::RowSpan;
using console::ScaleTap;

TEST(PictureScaler, TapsEnlargeByWholeStepsThenSmoothOnlyWhereTwoPixelsMeet) {
  struct Case {
    int in_px;
    int out_px;
    int output;
    ScaleTap tap;
  };
  // clang-format off
  const Case cases[] = {
      {320, 960, 0,   {0,   0,   0}},    // three times: no smoothing at all
      {320, 960, 5,   {1,   1,   0}},
      {320, 960, 959, {319, 319, 0}},
      {200, 720, 0,   {0,   0,   0}},    // four times to 800, then down to 720
      {200, 720, 3,   {0,   1,   100}},  // where rows 0 and 1 meet
      {200, 720, 4,   {1,   1,   0}},
      {200, 720, 719, {199, 199, 0}},
      {200, 200, 7,   {7,   7,   0}},
      {200, 100, 10,  {20,  21,  128}},  // smaller: every pixel a blend
  };
  // clang-format on
  for (const Case& c : cases) {
    const std::vector<ScaleTap> taps = console::scale_taps(c.in_px, c.out_px);
    ASSERT_EQ(taps.size(), static_cast<std::size_t>(c.out_px));
    EXPECT_EQ(taps[static_cast<std::size_t>(c.output)], c.tap)
        << c.in_px << " to " << c.out_px << " at " << c.output;
  }
  EXPECT_TRUE(console::scale_taps(0, 10).empty());
  EXPECT_TRUE(console::scale_taps(10, 0).empty());
}

// A white pixel row on black, shown 960 x 720: its own output rows white,
// blends only at its two edges, and a repaint of its rows alone touches no
// other row.
TEST(PictureScaler, PaintsRowsAndOnlyTheChangedOnes) {
  console::DisplayMemory memory;
  for (int x = 0; x < console::screen_width_px; ++x) {
    memory.set_pixel(x, 100, 3);
  }
  const std::array<std::uint32_t, 4> colours{0xFF000000u, 0xFF55FFFFu, 0xFFFF55FFu, 0xFFFFFFFFu};
  constexpr int width = 960;
  constexpr int height = 720;
  std::vector<std::uint32_t> pixels(width * height, 0x12345678u);
  EXPECT_EQ(console::scale_picture(memory, colours, width, height, pixels.data(), width),
            (RowSpan{0, height}));
  const std::vector<ScaleTap> rows = console::scale_taps(200, height);
  for (int y = 0; y < height; ++y) {
    const ScaleTap& tap = rows[static_cast<std::size_t>(y)];
    const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * width + 480)];
    if (tap.weight_256 == 0) {
      EXPECT_EQ(pixel, tap.first == 100 ? 0xFFFFFFFFu : 0xFF000000u) << y;
    } else if (tap.first == 100 || tap.second == 100) {
      EXPECT_NE(pixel, 0xFF000000u) << y;
      EXPECT_NE(pixel, 0xFFFFFFFFu) << y;
    }
  }
  std::vector<std::uint32_t> again(width * height, 0x12345678u);
  const RowSpan painted =
      console::scale_picture(memory, colours, width, height, again.data(), width, {100, 101});
  for (int y = 0; y < height; ++y) {
    const ScaleTap& tap = rows[static_cast<std::size_t>(y)];
    const bool reached = tap.first == 100 || tap.second == 100;
    EXPECT_EQ(y >= painted.first && y < painted.end, reached) << y;
    EXPECT_EQ(again[static_cast<std::size_t>(y * width)] == 0x12345678u, !reached) << y;
  }
}

TEST(PictureScaler, ChangedRowsSpanEveryDifference) {
  console::DisplayMemory before;
  console::DisplayMemory after;
  EXPECT_EQ(console::changed_rows(before, after), RowSpan{});
  after.set_pixel(10, 5, 1);  // an odd and an even row, far apart
  after.set_pixel(300, 150, 2);
  EXPECT_EQ(console::changed_rows(before, after), (RowSpan{5, 151}));
  EXPECT_EQ(console::changed_rows(after, after), RowSpan{});
}

}  // namespace
