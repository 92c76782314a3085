#pragma once

namespace toolkit {

struct ScreenState;

// A double-line frame centred on the screen. The last panel drawn stays
// current; the option list places itself relative to it.
struct FramedPanel {
  int height = 0;       // inner rows between the top and bottom edges
  int top_row = 1;      // row of the top edge
  int inner_width = 0;  // columns between the left and right edges
  int left_column = 1;  // computed by draw_panel
};

// Draws the current panel of the screen (height, top row and inner width
// set by the caller) in `text` on `panel_background`, leaving `text` on
// `background` set. The inner cells are not written.
void draw_panel(ScreenState& screen);

// Sets the current panel's size and draws it.
void draw_panel(ScreenState& screen, int height, int top_row, int inner_width);

}  // namespace toolkit
