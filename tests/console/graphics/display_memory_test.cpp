/*
 * Checks the 320 by 200 four-colour screen memory and the file form of its contents. Pixels go in
 * through set_pixel and are checked both through pixel and in the raw bytes, so a wrong layout
 * cannot hide behind a matching read. The screen image tests build files with header(), load them
 * into a fresh DisplayMemory and compare its bytes, then save a picture and load it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/graphics/display_memory.h"
#include "console/graphics/screen_image.h"

namespace {

using console::DisplayMemory;

// A byte holds four pixels of two bits, the leftmost in the high bits, and a row takes 80 bytes.
// Even rows start at 0, odd rows at 8192. For (319, 199): row 199 is the 99th odd row counted from
// 0, 319 / 4 = 79, and 319 % 4 = 3 picks the lowest two bits.
TEST(DisplayMemory, FollowsTheAdaptersLayout) {
  struct Case {
    int x, y, colour;
    std::size_t offset;
    std::uint8_t byte;
  };
  // clang-format off
  const Case cases[] = {
      {0,   0,   3, 0,                     0xC0},
      {1,   0,   1, 0,                     0x10},
      {3,   0,   2, 0,                     0x02},
      {4,   0,   3, 1,                     0xC0},
      {0,   1,   2, 8192,                  0x80},
      {0,   2,   1, 80,                    0x40},
      {319, 198, 3, 99 * 80 + 79,          0x03},
      {319, 199, 1, 8192 + 99 * 80 + 79,   0x01},
  };
  // clang-format on
  for (const Case& c : cases) {
    DisplayMemory memory;
    memory.set_pixel(c.x, c.y, c.colour);
    EXPECT_EQ(memory.bytes()[c.offset], c.byte) << c.x << "," << c.y;
    EXPECT_EQ(memory.pixel(c.x, c.y), c.colour);
    // Exactly one byte may differ from zero, which shows that the pixel was not also written
    // elsewhere.
    int set_bytes = 0;
    for (const std::uint8_t b : memory.bytes()) {
      set_bytes += b != 0;
    }
    EXPECT_EQ(set_bytes, 1);
  }
}

TEST(DisplayMemory, NeighboursInOneByteKeepTheirColours) {
  DisplayMemory memory;
  memory.set_pixel(8, 5, 1);
  memory.set_pixel(9, 5, 2);
  memory.set_pixel(10, 5, 3);
  // Colour 0 has to clear the old bits, so merely or-ing a colour in would leave 2 here. The byte
  // ends as 01 00 11 00.
  memory.set_pixel(9, 5, 0);
  EXPECT_EQ(memory.pixel(8, 5), 1);
  EXPECT_EQ(memory.pixel(9, 5), 0);
  EXPECT_EQ(memory.pixel(10, 5), 3);
}

TEST(DisplayMemory, PointsOffTheScreenAreNeitherDrawnNorRead) {
  DisplayMemory memory;
  // 1LL << 40 has 32 zero low bits: cut to an int before the range check, it would pass as column
  // 0.
  for (const auto& [x, y] : std::vector<std::pair<long long, long long>>{
           {-1, 0}, {320, 0}, {0, -1}, {0, 200}, {1LL << 40, 5}}) {
    memory.set_pixel(x, y, 3);
    EXPECT_EQ(memory.pixel(x, y), 0);
  }
  // Points that are not drawn must not count as a change of the picture.
  EXPECT_EQ(memory.generation(), 0u);
}

// Seven bytes: the marker, then three 16-bit values with the low byte first, so a length of 16384
// (0x4000) is stored as 00 40.
std::string header(unsigned marker, unsigned segment, unsigned offset, unsigned length) {
  return {static_cast<char>(marker),       static_cast<char>(segment & 0xFF),
          static_cast<char>(segment >> 8), static_cast<char>(offset & 0xFF),
          static_cast<char>(offset >> 8),  static_cast<char>(length & 0xFF),
          static_cast<char>(length >> 8)};
}

// The count loaded is the smallest of the header's length, the bytes after the header and the room
// from the offset to the end of memory. At offset 8192 a body of 16384 bytes is cut to 8192.
TEST(ScreenImage, LoadsWhatAFileHoldsAndNeverMore) {
  const std::string body(16384, '\x5A');
  struct Case {
    const char* what;
    std::string file;
    std::size_t loaded;
    std::size_t first_offset;  // where the loaded bytes begin
  };
  // clang-format off
  const Case cases[] = {
      {"empty",               "",                                                  0,     0},
      {"shorter than header", header(0xFD, 0xB800, 0, 16384).substr(0, 6),         0,     0},
      {"header only",         header(0xFD, 0xB800, 0, 16384),                      0,     0},
      {"short body",          header(0xFD, 0xB800, 0, 16384) + body.substr(0, 81), 81,    0},
      {"odd length",          header(0xFD, 0xB800, 0, 3) + body.substr(0, 100),    3,     0},
      {"whole",               header(0xFD, 0xB800, 0, 16384) + body,               16384, 0},
      {"too long",            header(0xFD, 0xB800, 0, 16384) + body + "extra",     16384, 0},
      {"at an offset",        header(0xFD, 0xB800, 8192, 16384) + body,            8192,  8192},
      {"offset past the end", header(0xFD, 0xB800, 20000, 10) + body,              0,     0},
      {"another marker",      header(0xFE, 0xB800, 0, 16384) + body,               0,     0},
      {"another segment",     header(0xFD, 0xA000, 0, 16384) + body,               0,     0},
  };
  // clang-format on
  for (const Case& c : cases) {
    DisplayMemory memory;
    EXPECT_EQ(console::load_screen_image_bytes(memory, c.file), c.loaded) << c.what;
    for (std::size_t i = 0; i < console::display_memory_bytes; ++i) {
      const bool loaded = i >= c.first_offset && i < c.first_offset + c.loaded;
      // Bytes outside the loaded range must still be zero. ASSERT stops at the first wrong byte
      // instead of reporting thousands.
      ASSERT_EQ(memory.bytes()[i], loaded ? 0x5A : 0) << c.what << " at " << i;
    }
  }
}

TEST(ScreenImage, SavedFormRoundTrips) {
  DisplayMemory memory;
  memory.set_pixel(17, 33, 2);
  memory.set_pixel(300, 199, 3);
  const std::string file = console::screen_image_file_bytes(memory);
  // 7 header bytes and 16384 of memory.
  ASSERT_EQ(file.size(), 16391u);
  EXPECT_EQ(file.substr(0, 7), header(0xFD, 0xB800, 0, 16384));
  DisplayMemory loaded;
  EXPECT_EQ(console::load_screen_image_bytes(loaded, file), 16384u);
  EXPECT_EQ(loaded.pixel(17, 33), 2);
  EXPECT_EQ(loaded.pixel(300, 199), 3);
  // Compares the whole memory, so a stray byte away from the two pixels is noticed too.
  EXPECT_TRUE(std::equal(loaded.bytes().begin(), loaded.bytes().end(), memory.bytes().begin()));
}

}  // namespace
