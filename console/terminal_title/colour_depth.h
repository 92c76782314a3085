#pragma once

namespace console::terminal_title {

// How many colours the title uses in the terminal: 16 at least (an entry
// of 8 gets the other 8 as the bright forms, which such terminals show),
// 256 or direct colour where the terminfo entry says so. These are chafa's
// canvas modes, not the text screen's depth (console/terminal/cell_look.h),
// which asks whether the colour pairs can hold the PC's 8 or 16 colours.
enum class ColourDepth { sixteen, two_hundred_fifty_six, direct };

// From the entry's `colors` number and its `RGB` flag (direct colour).
ColourDepth colour_depth_of(int colours, bool rgb_flag);

}  // namespace console::terminal_title
