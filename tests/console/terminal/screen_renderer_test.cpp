#include "console/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace console::terminal {
namespace {

// xterm's texts, so that "shortest" means what it means on a terminal.
TerminalCodes xterm_like_codes(bool clears_in_colour) {
  TerminalCodes codes;
  codes.plain = "\x1b[m";
  codes.bold = "\x1b[1m";
  codes.blink = "\x1b[5m";
  codes.reverse = "\x1b[7m";
  codes.own_colours = "\x1b[39;49m";
  codes.clear_screen = "\x1b[H\x1b[2J";
  codes.cursor_hidden = "\x1b[?25l";
  codes.cursor_shown = "\x1b[?25h";
  codes.carriage_return = "\r";
  codes.cursor_left = "\b";
  codes.cursor_right = "\x1b[C";
  codes.cursor_to = [](int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  };
  codes.column_to = [](int column) { return "\x1b[" + std::to_string(column + 1) + "G"; };
  codes.right_by = [](int count) { return "\x1b[" + std::to_string(count) + "C"; };
  codes.left_by = [](int count) { return "\x1b[" + std::to_string(count) + "D"; };
  codes.clear_to_line_end = "\x1b[K";
  codes.erase_characters = [](int count) { return "\x1b[" + std::to_string(count) + "X"; };
  codes.foreground = [](int colour) { return "<f" + std::to_string(colour) + ">"; };
  codes.background = [](int colour) { return "<b" + std::to_string(colour) + ">"; };
  codes.clears_in_colour = clears_in_colour;
  codes.waits_at_last_column = true;
  return codes;
}

CellLook look(char32_t glyph, int foreground, int background, bool bold = false) {
  CellLook result;
  result.glyph = glyph;
  result.foreground = foreground;
  result.background = background;
  result.bold = bold;
  result.ink_unseen = glyph == U' ' && background == 0;
  return result;
}

// A 3 x 10 window of white blanks on black, the cursor hidden.
ScreenPicture blank_window() {
  ScreenPicture picture(3, 10);
  for (CellLook& cell : picture.cells) {
    cell = look(U' ', 7, 0);
  }
  return picture;
}

TEST(ScreenRenderer, ClearsInTheCommonestBlankAndThenSendsOnlyTheRest) {
  ScreenRenderer renderer(xterm_like_codes(true), false);
  ScreenPicture picture = blank_window();
  picture.at(1, 2) = look(U'A', 1, 0);
  picture.at(1, 3) = look(U'\u2550', 1, 0);
  EXPECT_EQ(renderer.update(picture),
            "\x1b[m<f7><b0>\x1b[H\x1b[2J"
            "\x1b[2;3H<f1>A\u2550"
            "\x1b[?25l");
  EXPECT_EQ(renderer.update(picture), "") << "nothing changed, nothing sent";
}

// Without colour erase the clear leaves the terminal's own colours: only
// cells in those are not sent again.
TEST(ScreenRenderer, WithoutColourClearingEveryCellIsSent) {
  ScreenRenderer renderer(xterm_like_codes(false), false);
  const std::string sent = renderer.update(blank_window());
  const std::string row(10, ' ');
  EXPECT_EQ(sent, "\x1b[m\x1b[H\x1b[2J<f7><b0>" + row + "\x1b[2;1H" + row + "\x1b[3;1H" + row +
                      "\x1b[?25l")
      << "after the last column the cursor's place is not known";
  ScreenRenderer framed(xterm_like_codes(false), false);
  ScreenPicture own_around(3, 10);
  for (CellLook& cell : own_around.cells) {
    cell.own_colours = true;
    cell.ink_unseen = true;
  }
  own_around.at(1, 4) = look(U'P', 3, 0);
  EXPECT_EQ(framed.update(own_around), "\x1b[m\x1b[H\x1b[2J\x1b[2;5H<f3><b0>P\x1b[?25l");
}

// A field of black on yellow: the pen is left at the cursor's cell, so a
// character typed there costs itself, and the colours stay set.
TEST(ScreenRenderer, TypingIntoAFieldCostsTheCharacterAlone) {
  ScreenRenderer renderer(xterm_like_codes(true), false);
  ScreenPicture picture = blank_window();
  picture.at(0, 0) = look(U'>', 2, 0);
  for (int column = 4; column < 8; ++column) {
    picture.at(1, column) = look(U' ', 0, 11);
  }
  picture.cursor_row = 1;
  picture.cursor_column = 4;
  picture.cursor_visible = true;
  EXPECT_EQ(renderer.update(picture),
            "\x1b[m<f7><b0>\x1b[H\x1b[2J<f2>>\x1b[2;5H<f0><b11>    \x1b[4D\x1b[?25h");
  picture.at(1, 4).glyph = U'1';
  picture.cursor_column = 5;
  EXPECT_EQ(renderer.update(picture), "1");
  picture.at(1, 5).glyph = U'2';
  picture.cursor_column = 6;
  EXPECT_EQ(renderer.update(picture), "2");
  picture.at(1, 5).glyph = U' ';  // rubbed out
  picture.cursor_column = 5;
  EXPECT_EQ(renderer.update(picture), "\b \b");
}

TEST(ScreenRenderer, TakesTheShortestMoveFromTheCursor) {
  struct MoveCase {
    int cursor_column;  // on row 2, which is all A
    int to_row;
    int to_column;
    const char* move;
  };
  // clang-format off
  const MoveCase cases[] = {
      {0, 1, 2, "AA"},          // over two cells in the pen in force
      {0, 1, 7, "\x1b[7C"},
      {5, 1, 1, "\x1b[4D"},
      {5, 1, 4, "\b"},
      {7, 1, 0, "\r"},
      {0, 2, 4, "\x1b[3;5H"},   // another row
  };
  // clang-format on
  for (const MoveCase& c : cases) {
    ScreenRenderer renderer(xterm_like_codes(true), false);
    ScreenPicture picture = blank_window();
    for (int column = 0; column < 10; ++column) {
      picture.at(1, column) = look(U'A', 3, 0);
    }
    picture.cursor_row = 1;
    picture.cursor_column = c.cursor_column;
    picture.cursor_visible = true;
    renderer.update(picture);
    picture.at(c.to_row, c.to_column) = look(U'Y', 3, 0);
    const std::string sent = renderer.update(picture);
    const std::string expected = std::string(c.move) + "Y";
    EXPECT_EQ(sent.substr(0, expected.size()), expected)
        << "from column " << c.cursor_column << " to " << c.to_row << "," << c.to_column;
  }
}

// Entries that lack some moves (sun has a carriage return and single
// steps, ansi-mini only a carriage return): each move is one the entry has.
TEST(ScreenRenderer, MovesOnlyAsTheEntryCan) {
  struct EntryMoveCase {
    const char* entry;
    bool single_steps;
    int cursor_column;  // on row 2, which is all A but for column 0
    int to_column;
    const char* move;
  };
  // clang-format off
  const EntryMoveCase cases[] = {
      {"sun",       true,  7, 3, "\b\b\b\b"},
      {"sun",       true,  7, 1, "\r\x1b[C"},
      {"sun",       true,  7, 0, "\r"},
      {"sun",       true,  2, 6, "AAAA"},
      {"ansi-mini", false, 7, 3, "\x1b[2;4H"},
      {"ansi-mini", false, 7, 0, "\r"},
  };
  // clang-format on
  for (const EntryMoveCase& c : cases) {
    TerminalCodes codes = xterm_like_codes(true);
    codes.column_to = nullptr;
    codes.right_by = nullptr;
    codes.left_by = nullptr;
    if (!c.single_steps) {
      codes.cursor_left.clear();
      codes.cursor_right.clear();
    }
    ScreenRenderer renderer(codes, false);
    ScreenPicture picture = blank_window();
    for (int column = 1; column < 10; ++column) {
      picture.at(1, column) = look(U'A', 3, 0);
    }
    picture.cursor_row = 1;
    picture.cursor_column = c.cursor_column;
    picture.cursor_visible = true;
    renderer.update(picture);
    picture.at(1, c.to_column) = look(U'Y', 3, 0);
    const std::string sent = renderer.update(picture);
    const std::string expected = std::string(c.move) + "Y";
    EXPECT_EQ(sent.substr(0, expected.size()), expected)
        << c.entry << ": from column " << c.cursor_column << " to " << c.to_column;
  }
}

TEST(ScreenRenderer, PlacesTheCursorAfreshAfterTheLastColumn) {
  ScreenRenderer renderer(xterm_like_codes(true), false);
  ScreenPicture picture = blank_window();
  renderer.update(picture);
  picture.at(1, 9) = look(U'E', 3, 0);
  picture.at(2, 0) = look(U'S', 3, 0);
  EXPECT_EQ(renderer.update(picture), "\x1b[2;10H<f3>E\x1b[3;1HS");
}

TEST(ScreenRenderer, ChangesOnlyWhatDiffersInThePenAndResetsForAnAttributeTurnedOff) {
  struct PenCase {
    CellLook first;
    CellLook second;
    const char* change;
  };
  // clang-format off
  const PenCase cases[] = {
      {look(U'a', 3, 0),       look(U'b', 3, 4),       "<b4>"},
      {look(U'a', 3, 0),       look(U'b', 5, 0),       "<f5>"},
      {look(U'a', 3, 0),       look(U'b', 3, 0, true), "\x1b[1m"},
      {look(U'a', 3, 0, true), look(U'b', 3, 0),       "\x1b[m<f3><b0>"},
  };
  // clang-format on
  for (const PenCase& c : cases) {
    ScreenRenderer renderer(xterm_like_codes(true), false);
    ScreenPicture picture = blank_window();
    picture.at(0, 0) = c.first;
    renderer.update(picture);
    picture.at(0, 1) = c.second;
    EXPECT_EQ(renderer.update(picture), std::string(c.change) + "b");
  }
}

// A blank on black shows no ink and takes the pen in force; a blank on a
// colour keeps its own, for a cursor drawn by swapping a cell's colours.
TEST(ScreenRenderer, ABlankOnBlackKeepsThePenButABlankOnAColourKeepsItsInk) {
  ScreenRenderer renderer(xterm_like_codes(true), false);
  ScreenPicture picture = blank_window();
  picture.at(0, 0) = look(U'a', 3, 0);
  picture.at(0, 1) = look(U' ', 5, 0);
  picture.at(0, 2) = look(U' ', 0, 11);
  EXPECT_EQ(renderer.update(picture), "\x1b[m<f7><b0>\x1b[H\x1b[2J<f3>a <f0><b11> \x1b[?25l");
}

// Blanks that end a row cost one erase to the line's end, blanks within
// it one erase of so many characters, where the entry has them and they
// are shorter than writing the blanks; where erasing would not leave the
// blanks' colours (no colour erase, a colour background) the blanks are
// written.
TEST(ScreenRenderer, ErasesBlanksWhereThatIsShorter) {
  struct EraseCase {
    const char* what;
    bool clears_in_colour;
    bool erases;        // the entry has el and ech
    int background;     // of the blanks
    const char* after;  // row 2 (all A before), '.' a blank
    const char* sent;
  };
  // clang-format off
  const EraseCase cases[] = {
      {"to the line's end",     true,  true,  0, "AAA.......", "\x1b[2;4H\x1b[K"},
      {"within the line",       true,  true,  0, "AA......AA", "\x1b[2;3H\x1b[6X"},
      {"one blank",             true,  true,  0, "AAAA.AAAAA", "\x1b[2;5H "},
      {"two blanks",            true,  true,  0, "AAAA..AAAA", "\x1b[2;5H  "},
      {"on a colour",           true,  true,  4, "AAA.......", "\x1b[2;4H<b4>\x1b[K"},
      {"no colour erase",       false, true,  4, "AAA.......", "\x1b[2;4H<b4>       "},
      {"no erase codes",        true,  false, 0, "AAA.......", "\x1b[2;4H       "},
  };
  // clang-format on
  for (const EraseCase& c : cases) {
    TerminalCodes codes = xterm_like_codes(c.clears_in_colour);
    if (!c.erases) {
      codes.clear_to_line_end.clear();
      codes.erase_characters = nullptr;
    }
    ScreenRenderer renderer(codes, false);
    ScreenPicture picture = blank_window();
    for (int column = 0; column < 10; ++column) {
      picture.at(1, column) = look(U'A', 7, 0);
    }
    renderer.update(picture);
    for (int column = 0; column < 10; ++column) {
      if (c.after[column] == '.') {
        picture.at(1, column) = look(U' ', 7, c.background);
      }
    }
    EXPECT_EQ(renderer.update(picture), c.sent) << c.what;
  }
}

// Where erasing leaves the terminal's own colours, they are put in force
// first: a terminal that erases in colour all the same shows them too.
TEST(ScreenRenderer, ErasesInTheTerminalsOwnColoursWhereTheEntryDoesNotEraseInColour) {
  ScreenRenderer renderer(xterm_like_codes(false), true);
  ScreenPicture picture(2, 10);
  for (int column = 0; column < 10; ++column) {
    picture.at(0, column) = look(U'A', 7, 0);
    picture.at(1, column) = look(U'C', 7, 0);  // kept: no clear is shorter
  }
  renderer.update(picture);
  picture.at(0, 0) = look(U'B', 7, 4);
  for (int column = 1; column < 10; ++column) {
    picture.at(0, column) = look(U' ', 7, 0);
  }
  EXPECT_EQ(renderer.update(picture), "\x1b[1;1H<f7><b4>B\x1b[39;49m\x1b[K");
}

// A screen that blanks most of the one before is cleared and drawn afresh
// where that is shorter than erasing and writing what changed.
TEST(ScreenRenderer, ClearsTheScreenWhereThatIsShorter) {
  ScreenRenderer renderer(xterm_like_codes(true), false);
  ScreenPicture before = blank_window();
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 10; ++column) {
      before.at(row, column) = look(U'A' + column, 7, 0);
    }
  }
  renderer.update(before);
  ScreenPicture after = blank_window();
  after.at(2, 0) = look(U'Z', 7, 0);
  EXPECT_EQ(renderer.update(after), "\x1b[H\x1b[2J\x1b[3;1HZ");
  // A few changes on a full screen stay changes.
  EXPECT_EQ(renderer.update(before), "\x1b[1;1HABCDEFGHIJ\x1b[2;1HABCDEFGHIJ\x1b[3;1HABCDEFGHIJ")
      << "every cell written: a clear first would only add to it";
  ScreenPicture one_changed = before;
  one_changed.at(1, 4) = look(U'x', 7, 0);
  EXPECT_EQ(renderer.update(one_changed), "\x1b[2;5Hx");
}

TEST(ScreenRenderer, ForgettingDrawsEverythingAgain) {
  ScreenRenderer renderer(xterm_like_codes(true), false);
  ScreenPicture picture = blank_window();
  picture.at(2, 9) = look(U'z', 3, 0);
  const std::string first = renderer.update(picture);
  renderer.forget();
  EXPECT_EQ(renderer.update(picture), first);
}

TEST(ScreenRenderer, WhiteOnBlackInTheTerminalsOwnColoursWhereTheyAreThePlainOnes) {
  ScreenRenderer renderer(xterm_like_codes(true), true);
  ScreenPicture picture(1, 4);
  picture.at(0, 1) = look(U'r', 1, 0);
  EXPECT_EQ(renderer.update(picture), "\x1b[m\x1b[H\x1b[2J <f1><b0>r\x1b[?25l");
}

// A look that asks for the terminal's own colours gets them, whatever
// its colours, where they are not known to be white on black as well.
TEST(ScreenRenderer, ALookInTheTerminalsOwnColours) {
  ScreenRenderer renderer(xterm_like_codes(true), false);
  ScreenPicture picture(1, 4);
  picture.at(0, 0) = look(U'r', 1, 0);
  picture.at(0, 1) = look(U'o', 1, 0);
  picture.at(0, 1).own_colours = true;
  EXPECT_EQ(renderer.update(picture), "\x1b[m<f7><b0>\x1b[H\x1b[2J<f1>r\x1b[39;49mo\x1b[?25l");
}

}  // namespace
}  // namespace console::terminal
