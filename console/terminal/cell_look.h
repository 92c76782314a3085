#pragma once

#include "console/screen/text_screen.h"
#include "console/terminal/colour_depth.h"

namespace console::terminal {

// What one character cell looks like on the terminal: what the renderer
// draws, for the text screen and for the title's picture alike.
struct CellLook {
  char32_t glyph = U' ';
  TerminalColour foreground = 7;  // as the entry's colour codes take them
  TerminalColour background = 0;
  bool own_colours = false;  // the terminal's own, whatever the colours say
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  // A blank whose foreground shows nowhere, so that any pen with its
  // background draws it: not under a cursor that a terminal may draw by
  // swapping the cell's colours.
  bool ink_unseen = false;

  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// Blanks: code 0, the space and 255.
bool shows_no_foreground(const Cell& cell);

// The foreground and blink of a cell, which a blank does not show.
struct Ink {
  int foreground = 7;
  bool blink = false;
};

// A cell of the PC's text screen on a terminal of `depth`. With colours a
// blank on black shows no foreground, so it takes `blank_ink`, that of the
// text to its left: a line of words then needs no colour changes between
// them, and a blank row is plain white on black. A blank on a colour, the
// cells of a field above all, keeps its own ink: a terminal that draws the
// cursor by swapping a cell's colours would show a yellow cursor on a
// yellow field otherwise.
CellLook cell_look(Cell cell, ColourDepth depth, Ink blank_ink = {});

}  // namespace console::terminal
