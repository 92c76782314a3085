#pragma once

#include "console/text_screen.h"

namespace console::terminal {

// How many colours the terminal entry lets us use.
enum class ColourDepth { none, eight, sixteen };

ColourDepth colour_depth(int colours, int colour_pairs);

// The curses number of a PC palette colour 0-15: the PC counts blue, green,
// red in bits 0-2, curses red, green, blue.
int curses_colour(int pc_colour);

// The colour pair for a curses foreground and background at that depth.
// Pair 0 is white on black (the terminal is told so), which keeps every
// combination within the 64 pairs of 8-colour entries.
int colour_pair(int curses_foreground, int curses_background, ColourDepth depth);

// What one cell of the screen model looks like on the terminal.
struct CellLook {
  char32_t glyph = U' ';
  int foreground = 7;  // curses colours
  int background = 0;
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  friend bool operator==(const CellLook&, const CellLook&) = default;
};

CellLook cell_look(const Cell& cell, ColourDepth depth);

}  // namespace console::terminal
