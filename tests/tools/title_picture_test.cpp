#include "tools/title_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "console/graphics/pixel_block.h"
#include "console/graphics/screen_image.h"

namespace {

int count_of(const console::PixelBlock& block, int colour) {
  return static_cast<int>(std::count(block.colours.begin(), block.colours.end(), colour));
}

// Each heart lies wholly inside its rectangle, so the flashing copies show
// all of it and nothing of its neighbours; the contracted one is smaller.
TEST(TitlePicture, BothHeartsLieInsideTheirRectangles) {
  const console::DisplayMemory picture = tools::draw_title_picture();
  const console::PixelBlock relaxed = console::copy_block(picture, 20, 132, 110, 197);
  const console::PixelBlock contracted = console::copy_block(picture, 220, 132, 310, 197);
  EXPECT_GT(count_of(relaxed, 2), 1500);
  EXPECT_GT(count_of(contracted, 2), 800);
  EXPECT_LT(count_of(contracted, 2), count_of(relaxed, 2));
  // A frame of one pixel around each rectangle holds no heart colour.
  for (const int left : {tools::relaxed_heart_left, tools::contracted_heart_left}) {
    for (int x = left - 1; x <= left + tools::heart_width_px; ++x) {
      EXPECT_NE(picture.pixel(x, tools::heart_top - 1), 2);
    }
    for (int y = tools::heart_top; y < tools::heart_top + tools::heart_height_px; ++y) {
      EXPECT_NE(picture.pixel(left - 1, y), 2);
      EXPECT_NE(picture.pixel(left + tools::heart_width_px, y), 2);
    }
  }
}

TEST(TitlePicture, TheCommittedDemoCopyIsTheGeneratorsPicture) {
  const char* source = std::getenv("VELTRACOR_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::ifstream file(std::string(source) + "/demo/PHEART.PIC", std::ios::binary);
  const std::string committed{std::istreambuf_iterator<char>(file), {}};
  EXPECT_EQ(committed, console::screen_image_file_bytes(tools::draw_title_picture()))
      << "run the pheart_pic tool to refresh demo/PHEART.PIC";
}

}  // namespace
