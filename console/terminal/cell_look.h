#pragma once

#include "console/screen/text_screen.h"

namespace console::terminal {

// How many colours the terminal entry lets us use.
enum class ColourDepth { none, eight, sixteen };

ColourDepth colour_depth(int colours, int colour_pairs);

// The curses number of a PC palette colour 0-15: the PC counts blue, green,
// red in bits 0-2, curses red, green, blue.
int curses_colour(int pc_colour);

// The colour pair for a curses foreground and background at that depth.
// With 16 colours every combination has a pair of its own and pair 0 stays
// the terminal's own colours, which spares a colour change after each
// update. The 64 pairs of 8-colour entries hold all combinations only when
// pair 0 is white on black (the terminal is told so).
int colour_pair(int curses_foreground, int curses_background, ColourDepth depth);

// What one cell of the screen model looks like on the terminal.
struct CellLook {
  char32_t glyph = U' ';
  int foreground = 7;  // curses colours
  int background = 0;
  int pair = 0;  // 0 for the terminal's own colours
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// Blanks: code 0, the space and 255.
bool shows_no_foreground(const Cell& cell);

// The foreground and blink of a cell, which a blank does not show.
struct Ink {
  int foreground = 7;
  bool blink = false;
};

// With colours a blank shows no foreground, so it takes `blank_ink`, that of
// the text to its left: a line of words then needs no colour changes
// between them, and a blank row is plain white on black.
CellLook cell_look(Cell cell, ColourDepth depth, Ink blank_ink = {});

}  // namespace console::terminal
