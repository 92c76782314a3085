#include "console/terminal_title/chafa_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using console::terminal::ColourDepth;
using console::terminal_title::ChafaPicture;

// A picture, white above and black below, as 16-colour half blocks: each
// cell of the boundary row has white over black.
TEST(ChafaPicture, TurnsAPictureIntoHalfBlocksInTheTerminalsColours) {
  constexpr int width = 16;
  constexpr int height = 16;
  std::vector<std::uint8_t> rgba(width * height * 4, 0);
  for (int y = 0; y < height * 3 / 8; ++y) {  // the top 6 of 16 rows
    for (int x = 0; x < width; ++x) {
      for (int i = 0; i < 4; ++i) {
        rgba[static_cast<std::size_t>((y * width + x) * 4 + i)] = 0xFF;
      }
    }
  }
  for (int y = height * 3 / 8; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgba[static_cast<std::size_t>((y * width + x) * 4 + 3)] = 0xFF;
    }
  }
  const ChafaPicture chafa(ColourDepth::sixteen);
  const auto grid = chafa.cells(rgba, width, height, 4, 4);
  ASSERT_EQ(grid.columns, 4);
  ASSERT_EQ(grid.rows, 4);
  const std::uint32_t white = chafa.colour_number({255, 255, 255});
  const std::uint32_t black = chafa.colour_number({0, 0, 0});
  EXPECT_EQ(white, 15u);
  EXPECT_EQ(black, 0u);
  // Rows of 4 pixels: 0-3 white, 4-5 white over black, 6 and below black.
  const auto& boundary = grid.at(1, 2);
  const bool upper_white =
      boundary.glyph == U'\u2580' && boundary.foreground == white && boundary.background == black;
  const bool lower_black =
      boundary.glyph == U'\u2584' && boundary.foreground == black && boundary.background == white;
  EXPECT_TRUE(upper_white || lower_black)
      << std::hex << static_cast<std::uint32_t>(boundary.glyph) << " " << boundary.foreground << "/"
      << boundary.background;
}

// A flat picture gives blanks, whose foreground chafa leaves unset: every
// cell still carries colours the terminal can be sent.
TEST(ChafaPicture, EveryCellHasColoursOfTheDepth) {
  struct DepthCase {
    ColourDepth depth;
    std::uint32_t colours;
  };
  const DepthCase cases[] = {{ColourDepth::sixteen, 16},
                             {ColourDepth::two_hundred_fifty_six, 256},
                             {ColourDepth::direct, 1u << 24}};
  const std::vector<std::uint8_t> blue = {0, 0, 0xAA, 0xFF};
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < 16 * 16; ++i) {
    rgba.insert(rgba.end(), blue.begin(), blue.end());
  }
  for (const DepthCase& c : cases) {
    const auto grid = ChafaPicture(c.depth).cells(rgba, 16, 16, 4, 4);
    for (const auto& cell : grid.cells) {
      EXPECT_LT(cell.foreground, c.colours) << static_cast<std::uint32_t>(cell.glyph);
      EXPECT_LT(cell.background, c.colours) << static_cast<std::uint32_t>(cell.glyph);
    }
  }
}

// The numbers of the title's colours, computed without a canvas, are those
// chafa gives the same colour in a picture, so that the text's ink and its
// ground match the picture around them.
TEST(ChafaPicture, ColourNumbersAreThoseChafaPicks) {
  for (const ColourDepth depth :
       {ColourDepth::sixteen, ColourDepth::two_hundred_fifty_six, ColourDepth::direct}) {
    const ChafaPicture chafa(depth);
    for (std::size_t pc = 0; pc < console::pc_colours.size(); ++pc) {
      const console::Rgb colour = console::pc_colours[pc];
      std::vector<std::uint8_t> rgba;
      for (int i = 0; i < 8 * 8; ++i) {
        rgba.insert(rgba.end(), {colour.red, colour.green, colour.blue, 0xFF});
      }
      const auto cell = chafa.cells(rgba, 8, 8, 1, 1).cells.front();
      EXPECT_EQ(chafa.colour_number(colour), cell.glyph == U' ' ? cell.background : cell.foreground)
          << "PC colour " << pc << " at depth " << static_cast<int>(depth);
    }
  }
}

TEST(ChafaPicture, ColourNumbersFollowTheDepth) {
  const console::Rgb cyan{0x55, 0xFF, 0xFF};
  EXPECT_EQ(ChafaPicture(ColourDepth::sixteen).colour_number(cyan), 14u);
  EXPECT_EQ(ChafaPicture(ColourDepth::direct).colour_number(cyan), 0x55FFFFu);
}

TEST(ChafaPicture, TheLargestFourByThreePictureForTheTerminal) {
  struct Case {
    int columns;
    int rows;
    int picture_columns;
    int picture_rows;
  };
  // clang-format off
  const Case cases[] = {
      {80,  25, 66, 25},
      {80,  24, 64, 24},
      {200, 50, 133, 50},
      {40,  50, 40, 15},
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto size = console::terminal_title::fitting_cells(4, 3, c.columns, c.rows);
    EXPECT_EQ(size.columns, c.picture_columns) << c.columns << "x" << c.rows;
    EXPECT_EQ(size.rows, c.picture_rows) << c.columns << "x" << c.rows;
  }
}

}  // namespace
