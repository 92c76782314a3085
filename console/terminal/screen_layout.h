#pragma once

#include "console/screen/text_screen.h"
#include "console/terminal/cell_look.h"
#include "console/terminal/screen_picture.h"

namespace console::terminal {

// The smallest window that shows the screen: at 24 rows one row is left out.
constexpr int fewest_rows = TextScreen::rows - 1;

bool shows_screen(int window_rows, int window_columns);

// The row (1-25) that a window of 24 rows leaves out: the lowest whose 80
// cells are blanks of one colour, else row 1; never the cursor's row.
int row_left_out(const TextScreen& screen);

// The screen in a window that shows it: centred in a larger one, one row
// left out at 24 rows.
ScreenPicture screen_picture(const TextScreen& screen, int window_rows, int window_columns,
                             ColourDepth depth);

// What a window too small for the screen shows instead.
ScreenPicture size_notice_picture(int window_rows, int window_columns, ColourDepth depth);

}  // namespace console::terminal
