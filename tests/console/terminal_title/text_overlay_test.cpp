#include "console/terminal_title/text_overlay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using console::terminal::CellLook;
using console::terminal::ScreenPicture;

CellLook ink_look(char32_t glyph, console::terminal::TerminalColour foreground,
                  console::terminal::TerminalColour background) {
  CellLook look;
  look.glyph = glyph;
  look.foreground = foreground;
  look.background = background;
  return look;
}

std::string row_text(const ScreenPicture& grid, int row) {
  std::string text;
  for (int column = 0; column < grid.columns; ++column) {
    const char32_t symbol = grid.at(row, column).glyph;
    text += symbol < 0x80 ? static_cast<char>(symbol) : '#';
  }
  return text;
}

// The title's texts on a picture of 64 x 24 cells, over cells full of the
// scaled letters' pixels (#): the text is readable, the cells its pixels
// reach are blank (a third of row 0 holds row 2's top), and so is a cell
// before it.
TEST(TextOverlay, TheTextsStandAsTextWhereTheirRowsAre) {
  console::DisplayMemory memory;
  console::GraphicsText text;
  text.move_cursor(2, 16);
  text.put_text(memory, "VELTRACOR");
  text.move_cursor(25, 10);
  text.put_text(memory, "PRESS ENTER TO CONTINUE");
  text.move_cursor(23, 1);
  text.put_text(memory, std::string(40, ' '));  // blanks show nothing
  ScreenPicture grid(24, 64);
  for (CellLook& cell : grid.cells) {
    cell = ink_look(U'\u2580', 1, 2);
  }
  console::terminal_title::overlay_text(grid, text, ink_look(U'?', 15, 0));
  struct Case {
    int row;
    std::string text;
  };
  const Case cases[] = {
      {0, std::string(23, '#') + std::string(16, ' ') + std::string(25, '#')},  // a third
      {1, std::string(23, '#') + " VELTRACOR      " + std::string(25, '#')},
      {22, std::string(64, '#')},
      {23, std::string(13, '#') + " PRESS ENTER TO CONTINUE" + std::string(15, ' ') +
               std::string(12, '#')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(row_text(grid, c.row), c.text) << c.row;
  }
  EXPECT_EQ(grid.at(1, 24), ink_look(U'V', 15, 0));
  CellLook blank = ink_look(U' ', 15, 0);
  blank.ink_unseen = true;  // no cursor shows it
  EXPECT_EQ(grid.at(1, 33), blank);
}

// On a terminal smaller than the picture's 40 columns and 25 rows the
// words stay whole and apart: a text that would run past the picture's
// right edge starts further left, a blank cell parts it from the picture
// on either side, and a text row that would fall on the cell row of the
// one above goes on the next cell row (LOADING PROGRAM and its line of =).
TEST(TextOverlay, TheWordsStayWholeAndApartOnSmallPictures) {
  struct Case {
    int columns;
    int rows;
    int row;
    std::string text;
    bool loading_screen = false;
  };
  // clang-format off
  const Case cases[] = {
      // PRESS ENTER TO CONTINUE from column 10: cell 5 of 24, shifted to 1.
      {24, 10, 9,  " PRESS ENTER TO CONTINUE"},
      {26, 10, 9,  "## PRESS ENTER TO CONTINUE"},
      {30, 12, 11, "##### PRESS ENTER TO CONTINUE "},
      // Cut only where the text is longer than the picture is wide.
      {20, 8,  7,  "PRESS ENTER TO CONTI"},
      // VELTRACOR from column 16, and a blank before and after it.
      {30, 12, 0,  "########## VELTRACOR #########"},
      // Rows 14 and 15 share a cell row at 12 rows: 15 goes below.
      {40, 12, 6,  "############ LOADING PROGRAM ###########", true},
      {40, 12, 7,  "############ =============== ###########", true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows << ", row " << c.row);
    console::DisplayMemory memory;
    console::GraphicsText text;
    if (c.loading_screen) {
      text.move_cursor(14, 14);
      text.put_text(memory, "LOADING PROGRAM");
      text.move_cursor(15, 14);
      text.put_text(memory, "===============");
    } else {
      text.move_cursor(2, 16);
      text.put_text(memory, "VELTRACOR");
      text.move_cursor(25, 10);
      text.put_text(memory, "PRESS ENTER TO CONTINUE");
    }
    ScreenPicture grid(c.rows, c.columns);
    for (CellLook& cell : grid.cells) {
      cell = ink_look(U'\u2580', 1, 2);
    }
    console::terminal_title::overlay_text(grid, text, ink_look(U'?', 15, 0));
    EXPECT_EQ(row_text(grid, c.row), c.text);
  }
}

}  // namespace
