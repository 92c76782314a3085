#include "console/terminal/cell_look.h"

#include "console/screen/codepage437.h"

namespace console::terminal {
namespace {

constexpr int bright = 8;

}  // namespace

bool shows_no_foreground(const Cell& cell) {
  return cell.code == 0 || cell.code == ' ' || cell.code == 255;
}

CellLook cell_look(Cell cell, ColourDepth depth, Ink blank_ink) {
  CellLook look;
  look.glyph = cp437::to_unicode(cell.code);
  if (depth != ColourDepth::none && shows_no_foreground(cell) && cell.background == 0) {
    cell.foreground = blank_ink.foreground;
    cell.blink = blank_ink.blink;
  }
  look.blink = cell.blink;
  const int foreground = cell.foreground & 15;
  const int background = cell.background & 15;
  switch (depth) {
    case ColourDepth::direct:
    case ColourDepth::two_hundred_fifty_six:
    case ColourDepth::sixteen:
      look.foreground = pc_colour_number(foreground, depth);
      look.background = pc_colour_number(background, depth);
      break;
    case ColourDepth::eight:
      // As the 16-colour Linux console entry does: bright is bold, and a
      // bright background shows as its dark partner.
      look.foreground = pc_colour_number(foreground & 7, depth);
      look.background = pc_colour_number(background & 7, depth);
      look.bold = (foreground & bright) != 0;
      break;
    case ColourDepth::none:
      look.bold = (foreground & bright) != 0;
      look.reverse = (background & 7) != 0 && (foreground & 7) == 0;
      break;
  }
  // A blank on black: the text to its left gave it its ink, which it
  // does not show; a blank on a colour, a field's, keeps its own.
  look.ink_unseen =
      look.glyph == U' ' && !look.reverse && look.background == pc_colour_number(0, depth);
  return look;
}

}  // namespace console::terminal
