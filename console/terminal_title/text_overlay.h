#pragma once

#include "console/graphics/graphics_text.h"
#include "console/terminal/screen_picture.h"

namespace console::terminal_title {

// Puts the text of the 40 x 25 grid on the picture's cells as characters
// in `ink`, since the 8 x 8 letters scaled down to a terminal's cells could
// not be read: a text row goes to the cell row that holds its middle (or
// the next one, where the row above took that), and its text, from its
// first character to its last, runs on cell by cell from under its first
// column, or further left where it would run past the picture's edge, cut
// only where it is wider than the picture. A blank cell parts it from the
// picture on either side.
void overlay_text(terminal::ScreenPicture& picture, const GraphicsText& text,
                  terminal::CellLook ink);

}  // namespace console::terminal_title
