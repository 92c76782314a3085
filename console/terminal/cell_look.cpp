#include "console/terminal/cell_look.h"

#include "console/screen/codepage437.h"

namespace console::terminal {
namespace {

constexpr int bright = 8;

int swap_red_and_blue(int colour) {
  return (colour & 0b010) | ((colour & 0b001) << 2) | ((colour & 0b100) >> 2);
}

}  // namespace

ColourDepth colour_depth(int colours, int colour_pairs) {
  if (colours >= 16 && colour_pairs > 16 * 16) {
    return ColourDepth::sixteen;
  }
  if (colours >= 8 && colour_pairs >= 64) {
    return ColourDepth::eight;
  }
  return ColourDepth::none;
}

bool shows_no_foreground(const Cell& cell) {
  return cell.code == 0 || cell.code == ' ' || cell.code == 255;
}

int curses_colour(int pc_colour) { return (pc_colour & bright) | swap_red_and_blue(pc_colour & 7); }

int colour_pair(int curses_foreground, int curses_background, ColourDepth depth) {
  if (depth == ColourDepth::sixteen) {
    return 1 + curses_foreground * 16 + curses_background;
  }
  return (curses_foreground ^ 7) * 8 + curses_background;
}

CellLook cell_look(Cell cell, ColourDepth depth, Ink blank_ink) {
  CellLook look;
  look.glyph = cp437::to_unicode(cell.code);
  if (depth != ColourDepth::none && shows_no_foreground(cell)) {
    cell.foreground = blank_ink.foreground;
    cell.blink = blank_ink.blink;
  }
  look.blink = cell.blink;
  const int foreground = curses_colour(cell.foreground & 15);
  const int background = curses_colour(cell.background & 15);
  switch (depth) {
    case ColourDepth::sixteen:
      look.foreground = foreground;
      look.background = background;
      break;
    case ColourDepth::eight:
      // As the 16-colour Linux console entry does: bright is bold, and a
      // bright background shows as its dark partner.
      look.foreground = foreground & 7;
      look.background = background & 7;
      look.bold = (foreground & bright) != 0;
      break;
    case ColourDepth::none:
      look.bold = (foreground & bright) != 0;
      look.reverse = (background & 7) != 0 && (foreground & 7) == 0;
      return look;
  }
  look.pair = colour_pair(look.foreground, look.background, depth);
  return look;
}

}  // namespace console::terminal
