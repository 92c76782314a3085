#pragma once

#include "console/graphics/display_memory.h"

namespace console {

// The largest radius draw_circle takes: more would only draw off the screen
// for a long time.
inline constexpr int max_circle_radius_px = 32767;

// The rectangle between two corners, both included, filled or as its
// outline; what falls off the screen is not drawn.
void draw_box(DisplayMemory& memory, int x1, int y1, int x2, int y2, int colour, bool filled);

// In this mode a pixel is higher than wide (320 x 200 on a 4:3 screen), so a
// circle that looks round is 5/6 as high as it is wide.
int vertical_radius_px(int radius_px);

// The outline of a circle around (x, y), `radius_px` counted along the x
// axis. The outline is 8-connected, so a fill from inside cannot leak out.
// A negative radius or one beyond max_circle_radius_px raises ConsoleError 5.
void draw_circle(DisplayMemory& memory, int x, int y, int radius_px, int colour);

// Fills the 4-connected region around (x, y) with `colour`, stopping at
// pixels of `border_colour`. Nothing happens when (x, y) is off the screen
// or already of the border colour.
void fill_area(DisplayMemory& memory, int x, int y, int colour, int border_colour);

}  // namespace console
